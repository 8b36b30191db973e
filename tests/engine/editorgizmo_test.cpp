// The transform gizmo's maths, hit tests and drags without a GUI.
#include "gizmoscene.h"
#include "vectornear.h"

#include <cmath>

// Zero and negative steps return the value unchanged. Otherwise the value rounds to the nearest
// multiple, symmetrically for negatives: 0.74 by 0.5 gives 0.5, and -2.6 by 1 gives -3. An exact
// half-way value such as 0.75 by 0.5, or 0.5 by 1, stays as it is.
TEST(GizmoSnap, RoundsToTheNearestStepAndLeavesHalfWayAndZeroStepsAlone)
{
    const struct
    {
        float value, step, snapped;
    } cases[] = {
        {1.2f, 0.0f, 1.2f},   {1.2f, -1.0f, 1.2f},  {0.74f, 0.5f, 0.5f},  {0.76f, 0.5f, 1.0f},
        {0.75f, 0.5f, 0.75f}, {-0.74f, 0.5f, -0.5f}, {-0.76f, 0.5f, -1.0f}, {-2.6f, 1.0f, -3.0f},
        {3.0f, 1.0f, 3.0f},   {0.5f, 1.0f, 0.5f},   {-0.5f, 1.0f, -0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SnapToStep(c.value, c.step), c.snapped, 1e-5f) << c.value << " by " << c.step;
}

TEST(GizmoGeometry, RayAgainstPlaneGivesTheDistanceOrMinusOneWhenParallel)
{
    // The plane through the point (0, 2, 0) with its normal along +Y: the normal comes out as (0,
    // 1, 0) and w = 2, the point's height along it.
    const Vector4 floor = PlaneThrough(Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_FLOAT_EQ(floor.w, 2.0f);
    // The distance is signed. From y = 7 the ray down meets y = 2 after 5 units; the ray up gets
    // -5 because the plane lies behind it; the ray along X is parallel and gets -1.
    EXPECT_FLOAT_EQ(RayPlaneDistance(Vector3(1.0f, 7.0f, 3.0f), Vector3(0.0f, -1.0f, 0.0f), floor), 5.0f);
    EXPECT_FLOAT_EQ(RayPlaneDistance(Vector3(1.0f, 7.0f, 3.0f), Vector3(0.0f, 1.0f, 0.0f), floor), -5.0f);
    EXPECT_FLOAT_EQ(RayPlaneDistance(Vector3(1.0f, 7.0f, 3.0f), Vector3(1.0f, 0.0f, 0.0f), floor), -1.0f);
}

TEST(GizmoGeometry, TheClosestPointOfAScreenSegmentStopsAtItsEnds)
{
    const Vector2 a(0.0f, 0.0f), b(10.0f, 0.0f);
    // (4, 3) drops straight onto the segment at (4, 0). Points beyond either end clamp to that end
    // instead of landing on the infinite line.
    EXPECT_TRUE(ClosestOnSegment({4.0f, 3.0f}, a, b) == Vector2(4.0f, 0.0f));
    EXPECT_TRUE(ClosestOnSegment({-4.0f, 3.0f}, a, b) == a);
    EXPECT_TRUE(ClosestOnSegment({14.0f, -3.0f}, a, b) == b);
}

TEST(GizmoGeometry, DecomposeReadsBackTheTransformsPositionRotationAndScale)
{
    Transform transform;
    transform.SetPosition(Vector3(1.0f, -2.0f, 3.0f));
    transform.SetRotationByQuaternion(Vector3(30.0f, -20.0f, 45.0f));
    transform.SetScale(Vector3(2.0f, 3.0f, 0.5f));
    Vector3 position, degrees, scale;
    // Round trip through the model matrix; the angles get a looser 1e-3 tolerance because they
    // come back through trigonometry.
    DecomposeGizmoMatrix(transform.GetModelMatrix(), position, degrees, scale);
    ExpectNear(position, Vector3(1.0f, -2.0f, 3.0f), "position");
    ExpectNear(degrees, Vector3(30.0f, -20.0f, 45.0f), "rotation", 1e-3f);
    ExpectNear(scale, Vector3(2.0f, 3.0f, 0.5f), "scale");
}

TEST_F(GizmoScene, TheMouseRayRunsThroughThePointShownUnderTheMouse)
{
    Frame(Vector2());
    for (const Vector3& point : {Vector3(0.0f, 0.0f, 0.0f), Vector3(1.5f, -0.5f, 2.0f), Vector3(-3.0f, 1.0f, 4.0f)})
    {
        Frame(Screen(point));
        // The part of toPoint across the ray must be near zero, so the ray passes through the
        // point drawn under the mouse.
        const Vector3 toPoint = point - context.rayOrigin;
        const Vector3 offRay = toPoint - context.rayDirection * toPoint.Dot(context.rayDirection);
        EXPECT_LT(offRay.Length(), 1e-3f) << point.x << ", " << point.y << ", " << point.z;
        EXPECT_NEAR(context.rayDirection.Length(), 1.0f, 1e-5f);
    }
    // The object's origin is the screen centre, with the 20-pixel square around it.
    ExpectNear(Vector3(context.screenCentre.x, context.screenCentre.y, 0.0f),
               Vector3(Screen(Vector3()).x, Screen(Vector3()).y, 0.0f), "centre", 1e-3f);
    EXPECT_FLOAT_EQ(context.squareMax.x - context.squareMin.x, 20.0f);
}

TEST_F(GizmoScene, AxesThatPointAwayFromTheCameraFlipAndAxesSeenEndOnHide)
{
    // From (-4, 3, -6), the +X and +Z axes point away from the camera and are flipped to -1, while
    // +Y points toward it and stays at 1.
    LookFrom(Vector3(-4.0f, 3.0f, -6.0f));
    Frame(Vector2());
    EXPECT_EQ(context.directionFactor[0], -1.0f);
    EXPECT_EQ(context.directionFactor[1], 1.0f);
    EXPECT_EQ(context.directionFactor[2], -1.0f);
    // A flipped axis is drawn with dark dashes along it.
    EXPECT_EQ(canvas.Of("line", 0x80000000).size(), 18u);

    // Looking straight down X, the X axis is seen end-on and hidden. The plane across X faces the
    // camera and shows, while the plane across Y is seen edge-on and hides.
    LookFrom(Vector3(10.0f, 0.0f, 0.0f));
    Frame(Vector2());
    const bool visible[3] = {ChooseAxisDirection(context, 0).axisVisible, ChooseAxisDirection(context, 1).axisVisible,
                             ChooseAxisDirection(context, 2).axisVisible};
    EXPECT_FALSE(visible[0]);
    EXPECT_TRUE(visible[1]);
    EXPECT_TRUE(visible[2]);
    EXPECT_TRUE(ChooseAxisDirection(context, 0).planeVisible);
    EXPECT_FALSE(ChooseAxisDirection(context, 1).planeVisible);
}

TEST_F(GizmoScene, MoveHandlesAreFoundByTheCentreTheAxesWithinTwelvePixelsAndThePlanes)
{
    Frame(Vector2());
    const Vector2 centre = context.screenCentre;
    // With the mouse at the screen's corner, nothing is under it.
    EXPECT_EQ(PickMoveHandle(context), kNone);
    const Vector2 grip = AxisGrip(0);
    // A unit vector across the X handle on screen, used to test the 12-pixel pick width: 10 pixels
    // off the grip still picks X, 14 does not.
    const Vector2 across = Normalised(Vector2(-(grip - centre).y, (grip - centre).x));
    const struct
    {
        Vector2 mouse;
        int type;
    } cases[] = {
        {centre + Vector2(10.0f, -10.0f), kMoveScreen},
        {grip, kMoveX},
        {grip + across * 10.0f, kMoveX},
        {grip + across * 14.0f, kNone},
        {AxisGrip(1), kMoveX + 1},
        {AxisGrip(2), kMoveX + 2},
    };
    for (const auto& c : cases)
    {
        Frame(c.mouse);
        EXPECT_EQ(PickMoveHandle(context), c.type) << c.mouse.x << ", " << c.mouse.y;
    }
    // The middle of the plane handle across Z.
    Frame(Vector2());
    const AxisChoice choice = ChooseAxisDirection(context, 2);
    // The plane handle's middle lies 0.65 of sizeFactor along each of the plane's two axes, taken
    // here in model space and then moved to world space.
    const Vector3 inPlane = (choice.planeAxes[0] + choice.planeAxes[1]) * (0.65f * context.sizeFactor);
    Frame(Screen(TransformDirection(context.model, inPlane)));
    EXPECT_EQ(PickMoveHandle(context), kMovePlaneX + 2);
}

TEST_F(GizmoScene, TheScreenRingIsFoundWithinAPixelAndTheFarHalfOfAnAxisRingIsNot)
{
    settings.operation = kRotate;
    Frame(Vector2());
    const float radius = context.ringRadius;
    ASSERT_GT(radius, 0.0f);
    // The screen ring picks within about a pixel of its radius: 0.9 pixels inside or outside hits,
    // while 1.1 pixels outside and 1.5 pixels inside miss.
    for (const auto& [offset, type] : {std::pair{-0.9f, kRotateScreen}, std::pair{0.9f, kRotateScreen},
                                       std::pair{1.1f, kNone}, std::pair{-1.5f, kNone}})
    {
        Frame(context.screenCentre + Vector2(0.0f, radius + offset));
        EXPECT_EQ(PickRotateHandle(context), type) << offset;
    }
    // The Y ring's point toward the camera is found, the one away from it is not.
    const Vector3 toCamera = Vector3(context.cameraEye.x, 0.0f, context.cameraEye.z).Normalized();
    Frame(Screen(toCamera * context.sizeFactor));
    EXPECT_EQ(PickRotateHandle(context), kRotateX + 1);
    Frame(Screen(-toCamera * context.sizeFactor));
    EXPECT_NE(PickRotateHandle(context), kRotateX + 1);
}

TEST_F(GizmoScene, ADragStartsOnlyOnAPressThatNoGuiItemTakes)
{
    const Vector2 grip = AxisGrip(0);
    const struct
    {
        float down;
        bool hovered, active, starts;
    } cases[] = {{kPressed, false, false, true}, {kHeld, false, false, false}, {kUp, false, false, false},
                 {kPressed, true, false, false}, {kPressed, false, true, false}};
    for (const auto& c : cases)
    {
        Input input;
        input.leftDownSeconds = c.down;
        input.itemHovered = c.hovered;
        input.itemActive = c.active;
        EXPECT_EQ(CanStartGizmoDrag(input), c.starts) << c.down << c.hovered << c.active;
    }
    // The same press with the third argument set starts no drag, yet the handle still asks for the
    // mouse.
    Frame(grip, kPressed, true);
    EXPECT_FALSE(context.dragging);
    // Hovering a handle asks for the mouse.
    EXPECT_TRUE(context.wantsMouse);
    Frame(grip, kPressed);
    EXPECT_TRUE(context.dragging);
    EXPECT_EQ(context.dragType, kMoveX);
}

TEST_F(GizmoScene, MovingAlongXChangesOnlyXAndShiftSnapsInWholeStepsFromTheStart)
{
    transform.SetPosition(Vector3(0.3f, 0.0f, 0.0f));
    const Vector2 grip = AxisGrip(0);
    // The X grip sits at 0.9 of sizeFactor along the handle, and the target is 1.7 units further
    // along X, so the position goes from 0.3 to 2.0.
    const Vector3 gripWorld(0.3f + context.sizeFactor * 0.9f, 0.0f, 0.0f);
    const Vector2 target = Screen(gripWorld + Vector3(1.7f, 0.0f, 0.0f));
    Frame(grip, kPressed);
    Frame(target, kHeld);
    ExpectNear(transform.GetPosition(), Vector3(2.0f, 0.0f, 0.0f), "moved", 1e-3f);
    // The text follows a frame behind, with the grab kept at its place on the handle as its size changes.
    Frame(target, kHeld);
    ASSERT_EQ(canvas.Texts().size(), 1u);
    EXPECT_EQ(canvas.Texts()[0].substr(0, 6), "X : 1.") << canvas.Texts()[0];
    Frame(target, kUp);
    EXPECT_FALSE(context.dragging);

    settings.useSnap = true;
    transform.SetPosition(Vector3(0.3f, 0.0f, 0.0f));
    // With snapping, the 1.7-unit move rounds to 2 whole steps counted from the start, so 0.3
    // becomes 2.3 rather than a rounded absolute 2.0.
    Drag(AxisGrip(0), target);
    ExpectNear(transform.GetPosition(), Vector3(2.3f, 0.0f, 0.0f), "snapped", 1e-4f);
}

TEST_F(GizmoScene, AChildIsMovedInItsOwnCoordinatesWithoutAJumpAtTheStart)
{
    Transform parent;
    parent.SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    transform.SetParent(&parent);
    transform.SetPosition(Vector3(1.0f, 0.5f, 0.0f));
    const Vector2 grip = AxisGrip(0);
    Frame(grip, kPressed);
    Frame(grip, kHeld);
    // Pressing and holding on the same grip leaves the child's local position as it was, despite
    // the parent's offset of 5.
    ExpectNear(transform.GetPosition(), Vector3(1.0f, 0.5f, 0.0f), "held still", 1e-3f);
    // parent is a local of this test, so the fixture's transform must drop its pointer before
    // parent goes out of scope.
    transform.SetParent(nullptr);
}

TEST_F(GizmoScene, ARayGrazingTheMovePlaneJumpsOneUnitAlongTheRay)
{
    Frame(Vector2());
    // The drag state is set by hand, with no press, to feed DragMoveHandle a ray along Y that
    // never meets the plane z = 5.
    context.dragging = true;
    context.dragType = kMoveScreen;
    context.dragPlane = Vector4(0.0f, 0.0f, 1.0f, 5.0f);
    context.relativeOrigin = Vector3();
    context.startPosition = Vector3();
    context.rayOrigin = Vector3(0.0f, 0.0f, 0.0f);
    context.rayDirection = Vector3(0.0f, 1.0f, 0.0f);
    DragMoveHandle(context, transform, nullptr);
    ExpectNear(transform.GetPosition(), Vector3(0.0f, 1.0f, 0.0f), "position");
}

TEST_F(GizmoScene, ARotationStartsNearZeroShowsItsAngleAndShiftSnapsIt)
{
    settings.operation = kRotate;
    Frame(Vector2());
    const Vector3 toCamera = Vector3(context.cameraEye.x, 0.0f, context.cameraEye.z).Normalized();
    // The Y ring's point nearest the camera, which the grab starts from.
    const Vector2 grip = Screen(toCamera * context.sizeFactor);
    Frame(grip, kPressed);
    ASSERT_EQ(context.dragType, kRotateX + 1);
    Frame(grip, kHeld);
    // The clamped cosine: 0.81 degrees rather than 0.
    EXPECT_NEAR(std::fabs(context.angle) / kPi * 180.0f, 0.81f, 0.01f);

    // A quarter turn about Y reads back as 90 degrees in the transform and the text.
    const Vector3 quarter(toCamera.z, 0.0f, -toCamera.x);
    Frame(Screen(quarter * (context.sizeFactor * 2.0f)), kHeld);
    EXPECT_NEAR(std::fabs(context.angle), kPi / 2.0f, 0.02f);
    const std::string text = canvas.Texts().at(0);
    EXPECT_EQ(text.substr(0, 4), "Y : ");
    EXPECT_NEAR(std::fabs(transform.GetRotation().y), 90.0f, 1.5f);
    Frame(Vector2(), kUp);

    settings.useSnap = true;
    settings.snap[0] = 15.0f;
    transform.SetRotationByQuaternion(Vector3());
    // The target direction is toCamera plus the quarter-turn vector, 45 degrees round from the
    // grip.
    Drag(grip, Screen(Vector3(toCamera.z + toCamera.x, 0.0f, toCamera.z - toCamera.x) * context.sizeFactor));
    // The angle snaps; the turn also keeps the 0.81 degrees the drag started from.
    const float degrees = std::fabs(context.angle) / kPi * 180.0f;
    // Adding 1 before fmod keeps a snapped multiple of 15 that came out a hair under, such as
    // 44.999, from wrapping to near 15 instead of 0.
    EXPECT_NEAR(std::fmod(degrees + 1.0f, 15.0f), 1.0f, 1e-2f) << degrees;
    EXPECT_GT(degrees, 1.0f);
    EXPECT_NEAR(std::fabs(transform.GetRotation().y), degrees + 0.81f, 0.02f);
}

TEST_F(GizmoScene, UniformScaleDoublesAfterAHundredPixelsAndNeverGoesBelowAThousandth)
{
    settings.operation = kScale;
    transform.SetScale(Vector3(2.0f, 1.0f, 4.0f));
    Frame(Vector2());
    const Vector2 centre = context.screenCentre;
    // 100 pixels to the right doubles every axis: (2, 1, 4) becomes (4, 2, 8).
    Drag(centre, centre + Vector2(100.0f, 0.0f));
    ExpectNear(transform.GetScale(), Vector3(4.0f, 2.0f, 8.0f), "doubled", 1e-4f);
    Frame(Vector2());
    Drag(context.screenCentre, context.screenCentre - Vector2(400.0f, 0.0f));
    // A 400-pixel drag left would drive the factor to zero or below, so it stops at 0.001, giving
    // 0.001 times the (4, 2, 8) at the drag's start.
    ExpectNear(transform.GetScale(), Vector3(0.004f, 0.002f, 0.008f), "least", 1e-6f);
}

TEST_F(GizmoScene, ScalingAnAxisChangesThatAxisAndShiftSnapsTheFactor)
{
    settings.operation = kScale;
    settings.useSnap = true;
    settings.snap[0] = 0.5f;
    const Vector2 grip = AxisGrip(0);
    // The end lies at 1.8 times the grip's distance along X; the factor 1.8 snaps to 2.0 with a
    // step of 0.5, doubling X from 1.
    const Vector2 end = Screen(Vector3(context.sizeFactor * 0.9f * 1.8f, 0.0f, 0.0f));
    Frame(grip, kPressed);
    Frame(end, kHeld);
    ExpectNear(transform.GetScale(), Vector3(2.0f, 1.0f, 1.0f), "snapped", 1e-4f);
    EXPECT_EQ(canvas.Texts(), std::vector<std::string>{"X :  2.00"});
    Frame(end, kUp);
}

TEST(GizmoInfoText, FormatsEachDragTypesValuesAsTheHandlesShowThem)
{
    const struct
    {
        int type;
        Vector3 values;
        std::string text;
    } cases[] = {
        {kMoveX + 1, {9.0f, 1.5f, 9.0f}, "Y : 1.500"},
        {kMovePlaneX, {9.0f, -1.0f, 2.25f}, "Y : -1.000 Z : 2.250"},
        {kMoveScreen, {1.0f, 2.0f, 3.0f}, "X : 1.000 Y : 2.000 Z : 3.000"},
        {kRotateX, {90.0f, 1.5707964f, 0.0f}, "X : 90.00 deg  1.57 rad"},
        {kRotateX + 2, {-90.0f, -1.5707964f, 0.0f}, "Z : -90.00 deg -1.57 rad"},
        {kRotateScreen, {45.0f, 0.785f, 0.0f}, "Screen : 45.00 deg  0.79 rad"},
        {kScaleX + 2, {1.0f, 1.0f, 3.0f}, "Z :  3.00"},
        {kScaleUniform, {2.0f, 2.5f, 2.0f}, "XYZ :  2.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InfoText(c.type, c.values), c.text) << c.type;
}

TEST_F(GizmoScene, WithNoTransformOrAZeroScaleNothingIsDrawnOrWritten)
{
    settings.boundSizing = true;
    // With no transform given, nothing is drawn even when bound sizing is on.
    DrawSceneGizmo(context, canvas, settings, Input{}, rect, view, projection, nullptr);
    EXPECT_TRUE(canvas.shapes.empty());

    // An axis of 2e38 has no length a float holds: it reported an uninvertible matrix every frame.
    for (const Vector3& scale : {Vector3(1.0f, 0.0f, 1.0f), Vector3(2e38f, 1.0f, 1.0f)})
    {
        transform.SetScale(scale);
        testing::internal::CaptureStderr();
        for (int operation : {kMove, kRotate, kScale})
        {
            settings.operation = operation;
            Drag(Screen(Vector3()), Screen(Vector3(1.0f, 1.0f, 0.0f)));
            EXPECT_TRUE(canvas.shapes.empty()) << scale.x;
            EXPECT_FALSE(context.dragging || context.boundsDragging) << scale.x;
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << scale.x;
        ExpectNear(transform.GetPosition(), Vector3(), "position");
        ExpectNear(transform.GetScale(), scale, "scale");
    }
}

TEST_F(GizmoScene, AnObjectBehindTheCameraShowsNoGizmo)
{
    // Placed behind the camera, the object has nothing drawn for it.
    transform.SetPosition(Vector3(2.0f, 3.0f, -20.0f));
    Frame(Vector2());
    EXPECT_TRUE(canvas.shapes.empty());
}
