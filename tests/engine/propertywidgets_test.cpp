/*
 * Drives property::ShowValueWidget through a HeadlessGui one frame at a time and checks both the
 * edited value and the undo entry the widget fills in. The Widget fixture's draw lambda is the
 * body of every frame: it records the item's rectangle for the mouse helpers and, on each frame
 * whose entry has kChanged, copies newValue into value and counts that frame. Show must come
 * before any input, because it resets the value, entry, info and flags and draws the first frame
 * that places the item. The typed-number tests run tables of TypedCase through TypeInto.
 */
#include "headlessgui.h"
#include "propertywidgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using property::PropertyValue;
namespace undo = property::editor::undo;

namespace
{
// One widget drawn every frame on a value that takes each change at once, as the history writes it.
class Widget : public ::testing::Test
{
protected:
    // Show does not reset changedFrames, so a test that calls Show several times counts commits
    // across all of them unless it resets the count itself.
    void Show(const PropertyValue& start, const property::PropertyInfo& shownInfo, property::flags::type rowFlags = 0)
    {
        value = start;
        // A fresh entry for the new value, so flags and original from an earlier Show do not carry
        // over.
        state = undo::entry(value);
        info = shownInfo;
        flags = rowFlags;
        gui.Frame(draw);
    }

    // Types into the field of that label, reached as keyboard navigation reaches it, and presses Enter.
    void TypeInto(const char* label, const char* text)
    {
        ImGuiContext& context = *ImGui::GetCurrentContext();
        // The label is hashed with the hash of "Probe" as its seed; the result must equal the id
        // the widget gives that field, or the field is never activated and the value stays as it
        // was.
        const ImGuiID id = ImHashStr(label, 0, ImHashStr("Probe", 0, 0));
        context.NavNextActivateId = id;
        // PreferInput asks for text entry even on a drag or slider field, the way Ctrl+click does.
        context.NavNextActivateFlags = ImGuiActivateFlags_PreferInput;
        context.NavId = id;
        gui.Frame(draw);
        gui.Type(text);
        gui.Frame(draw);
        // Enter is pressed only after the text has been typed into the activated field; the frames
        // that follow let the widget commit the value and clear its editing state before the test
        // reads them.
        gui.PressEnter();
        gui.Frame(draw);
        gui.Frame(draw);
    }

    ImVec2 Centre() const { return ImVec2((itemMin.x + itemMax.x) / 2.0f, (itemMin.y + itemMax.y) / 2.0f); }
    bool Editing() const { return (state.flags & undo::state::kEditing) != 0; }

    HeadlessGui gui;
    PropertyValue value;
    undo::entry state;
    property::PropertyInfo info;
    property::flags::type flags = 0;
    ImVec2 start;
    ImVec2 itemMin;
    ImVec2 itemMax;
    int changedFrames = 0;
    std::function<void()> draw = [this] {
        start = ImGui::GetCursorScreenPos();
        ImGui::PushItemWidth(300.0f);
        property::ShowValueWidget(state, value, info, flags);
        ImGui::PopItemWidth();
        // This is the rectangle of the last item the widget drew. For a vector that is one
        // component field, which is why the vector test takes a field's width from it.
        itemMin = ImGui::GetItemRectMin();
        itemMax = ImGui::GetItemRectMax();
        // Only committed changes reach value. A string being typed or a drag in progress leaves
        // value alone until the entry is marked changed.
        if ((state.flags & undo::state::kChanged) != 0)
        {
            ++changedFrames;
            value = state.newValue;
        }
    };
};

// A number typed into a value's widget: the value it starts from, its entry, the field, and what it becomes.
struct TypedCase
{
    PropertyValue start;
    property::PropertyInfo info;
    const char* label;
    const char* typed;
    PropertyValue expected;
};

property::PropertyInfo Described(const property::EditorDescriptor& descriptor)
{
    property::PropertyInfo info;
    info.editor = &descriptor;
    info.hasEditor = true;
    return info;
}
} // namespace

TEST_F(Widget, AnIntDragIsOneEditFromItsFirstValueToItsLastThatEndsOnRelease)
{
    // Starts at 3; the value after the three moves is 7, and the entry keeps 3 as its original
    // across the whole drag.
    Show(3, {});
    bool editingWhileHeld = false;
    gui.MoveTo(Centre());
    gui.Frame(draw);
    gui.Button(true);
    gui.Frame(draw);
    for (float x : {2.0f, 4.0f, 6.0f})
    {
        gui.MoveTo(ImVec2(Centre().x + x, Centre().y));
        gui.Frame(draw);
        // Overwritten on every move, so it reflects the last frame on which the button was still
        // held.
        editingWhileHeld = Editing();
    }
    EXPECT_TRUE(editingWhileHeld);
    gui.Button(false);
    gui.Frame(draw);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(state.original, PropertyValue(3));
    EXPECT_EQ(state.newValue, PropertyValue(7));
    EXPECT_EQ(value, PropertyValue(7));
}

TEST_F(Widget, AStringIsReportedOnlyWhenEnterIsPressed)
{
    // Typing "s" without Enter must leave both value and changedFrames untouched over two frames.
    Show(std::string("door"), {});
    gui.Click(Centre(), draw);
    gui.Type("s");
    gui.Frame(draw);
    gui.Frame(draw);
    EXPECT_EQ(changedFrames, 0);
    EXPECT_EQ(value, PropertyValue(std::string("door")));
    gui.PressEnter();
    gui.Frame(draw);
    EXPECT_EQ(changedFrames, 1);
    EXPECT_EQ(value, PropertyValue(std::string("doors")));
    EXPECT_EQ(state.original, PropertyValue(std::string("door")));
    EXPECT_FALSE(Editing());
}

TEST_F(Widget, VectorComponentsShowAnyValueButADragClampsThemToAThousand)
{
    // 1500 is above the drag limit, yet it is shown unchanged. The drag on x then sets it to 1000,
    // while y stays -2 and the original keeps 1500.
    Show(Vector2(1500.0f, -2.0f), {});
    const float width = itemMax.x - itemMin.x;
    // The x field is the first of the two at the start of the row.
    gui.Drag(ImVec2(start.x + width / 2.0f, Centre().y), -2.0f, 2, draw);
    EXPECT_EQ(std::get<Vector2>(value).x, 1000.0f);
    EXPECT_EQ(std::get<Vector2>(value).y, -2.0f);
    EXPECT_EQ(state.original, PropertyValue(Vector2(1500.0f, -2.0f)));
    EXPECT_FALSE(Editing());
}

TEST_F(Widget, ReadOnlyValuesAreDrawnButNeitherClicksNorDragsChangeThem)
{
    // Three read-only values are tried in turn. changedFrames is never reset, so the 0 checked at
    // the end covers all three; state.flags, though, belongs only to the last entry, the string's.
    Show(false, {}, property::flags::kReadOnly);
    gui.Click(ImVec2(start.x + 5.0f, start.y + 5.0f), draw);
    Show(12, {}, property::flags::kReadOnly);
    gui.Drag(Centre(), 3.0f, 4, draw);
    Show(std::string("fixed"), {}, property::flags::kReadOnly);
    gui.Click(Centre(), draw);
    gui.Type("x");
    gui.PressEnter();
    gui.Frame(draw);
    EXPECT_EQ(changedFrames, 0);
    EXPECT_EQ(state.flags, 0);
}

TEST_F(Widget, ADescriptorOfAnotherKindIsReportedOnceAndTheValueDrawnReadOnly)
{
    // A float slider's descriptor given to an int property, with Show and a multi-frame drag under
    // one capture, so a report repeated on each frame would be caught.
    static constexpr property::EditorDescriptor kSlider = property::FloatSlider(0.0f, 1.0f);
    property::PropertyInfo mismatched;
    mismatched.name = "count";
    mismatched.editor = &kSlider;
    mismatched.hasEditor = true;
    testing::internal::CaptureStderr();
    Show(4, mismatched);
    gui.Drag(Centre(), 3.0f, 4, draw);
    const std::string reports = testing::internal::GetCapturedStderr();
    EXPECT_EQ(value, PropertyValue(4));
    EXPECT_EQ(changedFrames, 0);
    const std::string report = "The editor of property 'count' is for another kind of value";
    ASSERT_NE(reports.find(report), std::string::npos);
    // The second search starts after the first match, so a second copy of the report fails.
    EXPECT_EQ(reports.find(report, reports.find(report) + 1), std::string::npos);
}

// "1e39" overflows a float to infinity; typed into any number field it is refused and the old value kept.
TEST_F(Widget, ATypedNumberThatIsNotFiniteIsRefusedInEveryNumberField)
{
    static constexpr property::EditorDescriptor kSlider = property::FloatSlider(0.0f, 1.0f);
    const property::PropertyInfo slider = Described(kSlider);
    // Each row gives the start value, the info, the field label, the text typed and the value
    // expected. Vector fields are addressed as "##value1" to "##value3", and a plain number field
    // as "##value".
    const TypedCase cases[] = {
        {2.0f, {}, "##value", "1e39", 2.0f},
        {2.0f, {}, "##value", "-1e39", 2.0f},
        {0.5f, slider, "##value", "1e39", 0.5f},
        {Vector2(1.0f, 2.0f), {}, "##value2", "1e39", Vector2(1.0f, 2.0f)},
        {Vector3(1.0f, 2.0f, 3.0f), {}, "##value1", "-1e39", Vector3(1.0f, 2.0f, 3.0f)},
        {Vector3(1.0f, 2.0f, 3.0f), {}, "##value3", "1e39", Vector3(1.0f, 2.0f, 3.0f)},
        // A whole-number field dropped the "e": "1e39" became 139.
        {3, {}, "##value", "1e39", 3},
        {3, {}, "##value", "2.5", 3},
        // Numbers that fit are taken, so the fields were really typed into.
        {2.0f, {}, "##value", "2.5", 2.5f},
        {0.5f, slider, "##value", "0.25", 0.25f},
        {Vector3(1.0f, 2.0f, 3.0f), {}, "##value3", "-4", Vector3(1.0f, 2.0f, -4.0f)},
        {2.0f, {}, "##value", "1e-3", 0.001f},
        {3, {}, "##value", "1e2", 100},
        {Vector2(1.0f, 2.0f), {}, "##value1", "1e2", Vector2(100.0f, 2.0f)},
    };
    for (const auto& [begin, shownInfo, label, typed, expected] : cases)
    {
        Show(begin, shownInfo);
        changedFrames = 0;
        TypeInto(label, typed);
        EXPECT_EQ(value, expected) << label << " " << typed;
        // A refused entry must not count as a change at all. Example: "2.5" typed into the int 3
        // leaves 3 and expects 0 changed frames, while "2.5" typed into the float 2 gives 2.5 and
        // expects exactly 1.
        EXPECT_EQ(changedFrames, value == begin ? 0 : 1) << label << " " << typed;
        EXPECT_FALSE(Editing()) << label << " " << typed;
    }
}

// A script's descriptor gives its range: a number typed past either end (Ctrl+click on the slider) is held to
// it, with one report, as the mouse is.
TEST_F(Widget, ATypedNumberOutsideADescriptorsRangeBecomesItsNearerEnd)
{
    // IntSlider(1, 20) and FloatSlider(0, 1) set the ends. Example: "2000000000" becomes 20 and
    // "-5" becomes 0. The Vector3 row has no descriptor and is held to the 1000 that a drag is
    // also held to.
    static constexpr property::EditorDescriptor kInts = property::IntSlider(1, 20);
    static constexpr property::EditorDescriptor kFloats = property::FloatSlider(0.0f, 1.0f);
    const TypedCase cases[] = {
        {5, Described(kInts), "##value", "0", 1},
        {5, Described(kInts), "##value", "-3", 1},
        {5, Described(kInts), "##value", "2000000000", 20},
        {0.5f, Described(kFloats), "##value", "-5", 0.0f},
        {0.5f, Described(kFloats), "##value", "100", 1.0f},
        {Vector3(1.0f, 2.0f, 3.0f), {}, "##value2", "5000", Vector3(1.0f, 1000.0f, 3.0f)},
    };
    for (const auto& [begin, shownInfo, label, typed, expected] : cases)
    {
        Show(begin, shownInfo);
        changedFrames = 0;
        testing::internal::CaptureStdout();
        TypeInto(label, typed);
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(value, expected) << label << " " << typed;
        EXPECT_EQ(changedFrames, 1) << label << " " << typed;
        // " became " must appear exactly once in the captured standard output.
        const std::string report = std::string(" became ");
        ASSERT_NE(said.find(report), std::string::npos) << said;
        EXPECT_EQ(said.find(report, said.find(report) + 1), std::string::npos) << said;
    }
}
