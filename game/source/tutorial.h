#pragma once
#include <string>

#include "script.h"

class CameraScript;
class FadeInFadeOut;
class ImageInterface;

// Tutorial sign: a volume whose name ends in c shows the picture "Tutorial" + c while the player stands in it,
// and adds page c to the "How To Play" pages walked past once the picture has been on screen.
class Tutorial : public Script<Tutorial>
{
public:
    void Reload() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(GameObjectInterface* other) override;
    void OnTriggerExit(GameObjectInterface* other) override;

    ImageInterface* sign = nullptr;
    // A shot holding the game, or a dark fade, covers the sign; either may be missing.
    CameraScript* camera = nullptr;
    FadeInFadeOut* fade = nullptr;
    // The sign was on screen at the last update, so the frame drawn since showed it.
    bool seenLastUpdate = false;

private:
    // The last character of the object's name; empty when the name is.
    std::string Suffix() const;
    bool SignOnScreen() const;
};
