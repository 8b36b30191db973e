#include "puzzlebombtutorial.h"

DEFINE_SCRIPT_PROPERTIES(PuzzleBombTutorial, PUZZLE_BOMB_PROPERTIES)

void PuzzleBombTutorial::Reload()
{
    FindPartners();
}

void PuzzleBombTutorial::Start()
{
    Reload();
}

// Armed only by the cutscene's bomb trigger.
void PuzzleBombTutorial::Update()
{
    if (armed)
        Burn(*owner);
}
