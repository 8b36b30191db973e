// The transform gizmo's geometry, hit tests and handle drags.
#include "editorgizmo.h"

#include "editorvalues.h"
#include "matrix3.h"
#include "transforminterface.h"

#include <algorithm>
#include <cmath>

namespace gizmo
{
namespace
{
constexpr float kCentreSquareHalf = 10.0f;
// Both pick distances are in screen pixels: an axis is picked within 12 of its drawn segment, a
// rotation ring within 8 of the point the mouse ray meets on it.
constexpr float kAxisPickPixels = 12.0f;
constexpr float kRingPickPixels = 8.0f;
// Every scale factor is floored here, so a drag can shrink an axis but never bring its length to
// zero or below.
constexpr float kMinScale = 0.001f;
// Rotation snap steps arrive in degrees while drag angles are in radians; DecomposeGizmoMatrix
// reports its Euler angles in degrees.
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.295776f;

// Indexed by axis number 0, 1, 2, the same numbering as the model matrix rows.
const Vector3 kUnit[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

// Rows are read as m[4 * row .. 4 * row + 2]; the fourth entry of the row is left as it was.
void SetRow(Matrix4& matrix, int row, const Vector3& value)
{
    matrix.m[4 * row] = value.x;
    matrix.m[4 * row + 1] = value.y;
    matrix.m[4 * row + 2] = value.z;
}

// Perspective divide for the two points unprojected into the mouse ray.
Vector3 Divided(const Vector4& clip)
{
    return {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
}

// Clip-space point with w divided out unless it is close to zero.
Vector2 ClipPoint(const Context& context, const Vector3& point)
{
    const Vector4 clip = TransformPoint(context.modelViewProjection, point);
    // When w is near zero, x and y come back undivided rather than blowing up.
    if (std::fabs(clip.w) > kTiny)
        return {clip.x / clip.w, clip.y / clip.w};
    return {clip.x, clip.y};
}

// RayPlaneDistance gives -1 for a ray parallel to the plane, so the point then lies one unit
// behind the ray origin.
Vector3 RayHit(const Context& context, const Vector4& plane)
{
    return context.rayOrigin + context.rayDirection * RayPlaneDistance(context.rayOrigin, context.rayDirection, plane);
}

// Bounds are inclusive; squareMin and squareMax are the 20 by 20 pixel square that
// UpdateGizmoContext puts around the gizmo's screen centre.
bool InCentreSquare(const Context& context)
{
    const Vector2& mouse = context.input.mouse;
    return mouse.x >= context.squareMin.x && mouse.x <= context.squareMax.x && mouse.y >= context.squareMin.y &&
           mouse.y <= context.squareMax.y;
}

// Where the mouse ray meets the plane through the object across the model axis, as the axis handle tests see
// it: true when that point lies within 12 pixels of the drawn axis.
bool NearAxisHandle(const Context& context, const Vector3& worldAxis, const Vector3& hit)
{
    const Vector3 position = context.ModelPosition();
    // The pickable segment runs from a tenth of sizeFactor out to sizeFactor, leaving the inner
    // tenth to the centre square.
    const Vector2 a = WorldToScreen(context, position + worldAxis * (context.sizeFactor * 0.1f), context.viewProjection);
    const Vector2 b = WorldToScreen(context, position + worldAxis * context.sizeFactor, context.viewProjection);
    const Vector2 onScreen = WorldToScreen(context, hit, context.viewProjection);
    return (ClosestOnSegment(onScreen, a, b) - onScreen).Length() < kAxisPickPixels;
}

// The axis handle under the mouse (0, 1, 2) or -1, with the plane handle's type when it wins.
int PickAxisOrPlane(Context& context, int axisType, int planeType)
{
    const Vector3 position = context.ModelPosition();
    // Axes are tried x, y, z; the first one with any handle under the mouse wins, so an
    // overlapping later axis is never reported.
    for (int i = 0; i < 3; ++i)
    {
        const AxisChoice choice = ChooseAxisDirection(context, i);
        const Vector3 axis = TransformDirection(context.model, choice.axis);
        const Vector3 hit = RayHit(context, PlaneThrough(position, axis));
        int type = NearAxisHandle(context, axis, hit) ? axisType + i : kNone;
        if (planeType != kNone && choice.planeVisible)
        {
            // The plane handle is the patch from 0.5 to 0.8 sizeFactor along both of its axes: a
            // hit 0.6 and 0.7 sizeFactor out picks plane i, and it replaces axis i's hit.
            const Vector3 local = (hit - position) / context.sizeFactor;
            const float dx = TransformDirection(context.model, choice.planeAxes[0]).Dot(local);
            const float dy = TransformDirection(context.model, choice.planeAxes[1]).Dot(local);
            if (dx >= 0.5f && dx <= 0.8f && dy >= 0.5f && dy <= 0.8f)
                type = planeType + i;
        }
        if (type != kNone)
            return type;
    }
    return kNone;
}

// The rotation write-back: the same Euler convention as a loaded transform's, so the matrix it builds is the
// one the degrees were read from.
void WriteRotation(TransformInterface& transform, const Vector3& degrees)
{
    transform.SetRotationByQuaternion(degrees);
}

// The drag plane through the object, and where the mouse ray meets it.
void StartOnPlane(Context& context, const Vector3& normal)
{
    // relativeOrigin is the grab point in units of sizeFactor; the updates subtract it so the
    // object keeps its offset from the mouse instead of jumping to it.
    context.dragPlane = PlaneThrough(context.ModelPosition(), normal);
    context.dragPlaneOrigin = RayHit(context, context.dragPlane);
    context.startPosition = context.ModelPosition();
    context.relativeOrigin = (context.dragPlaneOrigin - context.ModelPosition()) / context.sizeFactor;
}

void StartMove(Context& context, int type)
{
    Vector3 normal = -context.cameraForward;
    // Move types run axis handles, plane handles, then screen: a screen move keeps the plane
    // facing the camera.
    if (type < kMovePlaneX)
    {
        const Vector3 axis = RowOf(context.model, type - kMoveX);
        const Vector3 toObject = (context.ModelPosition() - context.cameraEye).Normalized();
        // axis × (axis × toObject) is perpendicular to the axis, so the drag plane contains the
        // axis and is turned toward the camera.
        normal = axis.Cross(axis.Cross(toObject)).Normalized();
    }
    else if (type < kMoveScreen)
        normal = RowOf(context.model, type - kMovePlaneX);
    StartOnPlane(context, normal);
}

void UpdateMove(Context& context, TransformInterface& transform, const float* snap)
{
    const Vector3 position = context.ModelPosition();
    // The magnitude is used, so a negative distance, including the -1 of a parallel ray, still
    // lands in front of the ray origin.
    const float distance =
        std::fabs(RayPlaneDistance(context.rayOrigin, context.rayDirection, context.dragPlane));
    const Vector3 newOrigin =
        context.rayOrigin + context.rayDirection * distance - context.relativeOrigin * context.sizeFactor;
    Vector3 delta = newOrigin - position;
    if (context.dragType < kMovePlaneX)
    {
        const Vector3 axis = RowOf(context.model, context.dragType - kMoveX);
        // Only the part along the axis survives: delta (3, 4, 0) on the x axis becomes (3, 0, 0).
        delta = axis * axis.Dot(delta);
    }
    if (snap)
    {
        // Snapping works on the model-space offset from where the drag began, not on an absolute
        // grid: with a step of 0.5, 1.3 becomes 1.5.
        Vector3 cumulative = TransformDirection(context.inverseModel, position + delta - context.startPosition);
        for (unsigned i = 0; i < 3; ++i)
            cumulative[i] = SnapToStep(cumulative[i], snap[i]);
        delta = context.startPosition + TransformDirection(context.model, cumulative) - position;
    }
    // Written as the renderer reads it: a child's matrix is its own, so no parent is taken off.
    transform.SetPosition(RowOf(context.sourceModel, 3) + delta);
}

void StartRotate(Context& context, int type)
{
    // A screen ring turns about the view direction, an axis ring about its model row.
    const Vector3 normal = type == kRotateScreen ? -context.cameraForward : RowOf(context.model, type - kRotateX);
    StartOnPlane(context, normal);
    // ringStart is the unit direction from the centre to the grab point; AngleOnDragPlane measures
    // from it.
    context.ringStart = (context.dragPlaneOrigin - context.ModelPosition()).Normalized();
    context.previousAngle = AngleOnDragPlane(context);
    context.angle = context.previousAngle;
}

void UpdateRotate(Context& context, TransformInterface& transform, const float* snap)
{
    // The angle is measured from the drag's start each frame, so snapping holds the total: with a
    // 15 degree step, 0.30 rad (17.2 degrees) snaps to 0.2618 rad.
    context.angle = AngleOnDragPlane(context);
    if (snap)
        context.angle = SnapToStep(context.angle, snap[0] * kRadiansPerDegree);
    const Vector3 normal(context.dragPlane.x, context.dragPlane.y, context.dragPlane.z);
    const Vector3 axis = TransformDirection(context.inverseModel, normal).Normalized();
    // Only the change since the last frame is applied, because context.model already carries the
    // rotation written on earlier frames.
    const Matrix4 step = RotationAbout(axis, context.angle - context.previousAngle);
    context.previousAngle = context.angle;
    Matrix4 lengths;
    // Diagonal entries 0, 5 and 10 take the axis lengths that UpdateGizmoContext divided out of
    // the model, so the decomposed matrix keeps the object's scale.
    for (int i = 0; i < 3; ++i)
        lengths.m[5 * i] = context.startLengths[i];
    Vector3 translation, degrees, scale;
    DecomposeGizmoMatrix(Mul(Mul(lengths, step), context.model), translation, degrees, scale);
    // Only the rotation is written back; the decomposed translation and scale are dropped.
    WriteRotation(transform, degrees);
}

void StartScale(Context& context, int type)
{
    // Maps X, Y, Z and uniform scale, in that order from kScaleX, to the model row used as the
    // drag plane's normal.
    static const int kPlaneAxis[4] = {1, 2, 0, 2};
    StartOnPlane(context, RowOf(context.model, kPlaneAxis[type - kScaleX]));
    context.scaleFactors = Vector3(1.0f, 1.0f, 1.0f);
    context.startScaleLengths = context.startLengths;
    // Uniform scale follows horizontal mouse travel from this x.
    context.startMouseX = context.input.mouse.x;
}

void UpdateScale(Context& context, TransformInterface& transform, const float* snap)
{
    const Vector3 position = context.ModelPosition();
    const float distance = RayPlaneDistance(context.rayOrigin, context.rayDirection, context.dragPlane);
    const Vector3 newOrigin =
        context.rayOrigin + context.rayDirection * distance - context.relativeOrigin * context.sizeFactor;
    const Vector3 delta = newOrigin - position;
    if (context.dragType == kScaleUniform)
    {
        // Each pixel right adds 1%: 50 pixels right gives 1.5, while 150 pixels left gives -0.5,
        // which is floored to kMinScale.
        const float factor = std::max(1.0f + (context.input.mouse.x - context.startMouseX) * 0.01f, kMinScale);
        context.scaleFactors = Vector3(factor, factor, factor);
    }
    else
    {
        const int i = context.dragType - kScaleX;
        const Vector3 axis = RowOf(context.model, i);
        const Vector3 base = context.dragPlaneOrigin - position;
        const float along = axis.Dot(delta);
        // The model rows are unit length, so the factor is the grab point's new distance along the
        // axis over its old one: grabbed 2 units out and dragged 1 further gives 3 / 2 = 1.5.
        context.scaleFactors[i] = std::max(axis.Dot(base + axis * along) / axis.Dot(base), kMinScale);
    }
    for (unsigned i = 0; i < 3; ++i)
    {
        if (snap)
            context.scaleFactors[i] = SnapToStep(context.scaleFactors[i], snap[0]);
        // Flooring again after the snap matters because a snap can round to zero: 0.2 with a step
        // of 0.5 becomes 0, then 0.001.
        context.scaleFactors[i] = std::max(context.scaleFactors[i], kMinScale);
    }
    Matrix4 scaled;
    for (int i = 0; i < 3; ++i)
        scaled.m[5 * i] = context.scaleFactors[i] * context.startScaleLengths[i];
    Vector3 translation, degrees, scale;
    DecomposeGizmoMatrix(Mul(scaled, context.model), translation, degrees, scale);
    transform.SetScale(scale);
}

// A type range first..last for one operation, with its pick, start and per-frame update functions.
struct Handles
{
    int first;
    int last;
    int (*pick)(Context&);
    void (*start)(Context&, int);
    void (*update)(Context&, TransformInterface&, const float*);
};

// Idle: the handle under the mouse, a drag starting on a press over it. Dragging: the write-back, then the
// drag ends on release.
int HandleDrag(Context& context, TransformInterface& transform, const float* snap, const Handles& handles)
{
    // A drag of another operation (the tool changed under it) ends here.
    if (context.dragging && (context.dragType < handles.first || context.dragType > handles.last))
        context.dragging = false;
    if (context.dragging)
    {
        // Keeps the mouse for the gizmo for every frame of the drag.
        context.wantsMouse = true;
        handles.update(context, transform, snap);
        // The update also runs on the release frame, so the final mouse position is written before
        // the drag ends.
        if (!context.input.LeftDown())
            context.dragging = false;
        return context.dragType;
    }
    const int type = handles.pick(context);
    if (type == kNone)
        return kNone;
    context.wantsMouse = true;
    // The drag starts only when the held time is exactly zero and no UI item is hovered or active;
    // otherwise the handle is reported as hovered only.
    if (CanStartGizmoDrag(context.input))
    {
        context.dragging = true;
        context.dragType = type;
        handles.start(context, type);
    }
    return type;
}

// True when any basis row is no longer than kTiny.
bool HasZeroAxis(const Matrix4& model)
{
    for (int i = 0; i < 3; ++i)
        if (RowOf(model, i).Length() <= kTiny)
            return true;
    return false;
}

void EndDragsOnRelease(Context& context)
{
    // While the button is held, both drag flags stay set, so the drag resumes if the object
    // becomes usable again.
    if (context.input.LeftDown())
        return;
    context.dragging = false;
    context.boundsDragging = false;
}
}

// Rows 0 to 2 are the basis axes and row 3 the translation.
Vector3 RowOf(const Matrix4& matrix, int row)
{
    return {matrix.m[4 * row], matrix.m[4 * row + 1], matrix.m[4 * row + 2]};
}

Vector2 Normalised(const Vector2& v)
{
    const float length = v.Length();
    // A zero vector is returned unchanged instead of being divided by zero.
    return length > 0.0f ? v / length : v;
}

Matrix4 Mul(const Matrix4& first, const Matrix4& then)
{
    // Matrix4's product is column-major; read as rows the order turns round.
    return then * first;
}

// The point is taken as a row vector with w = 1; the result keeps w, so callers choose whether to
// divide.
Vector4 TransformPoint(const Matrix4& matrix, const Vector3& point)
{
    const float* m = matrix.m;
    return {point.x * m[0] + point.y * m[4] + point.z * m[8] + m[12],
            point.x * m[1] + point.y * m[5] + point.z * m[9] + m[13],
            point.x * m[2] + point.y * m[6] + point.z * m[10] + m[14],
            point.x * m[3] + point.y * m[7] + point.z * m[11] + m[15]};
}

// With w = 0 the translation row is ignored.
Vector3 TransformDirection(const Matrix4& matrix, const Vector3& direction)
{
    return RowOf(matrix, 0) * direction.x + RowOf(matrix, 1) * direction.y + RowOf(matrix, 2) * direction.z;
}

Matrix4 Translation(const Vector3& offset)
{
    Matrix4 matrix;
    SetRow(matrix, 3, offset);
    return matrix;
}

Matrix4 RotationAbout(const Vector3& axis, float angle)
{
    Matrix4 matrix;
    // An axis too short to normalise returns the matrix unchanged.
    if (axis.LengthSquared() < kTiny)
        return matrix;
    const Vector3 n = axis.Normalized();
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    const float k = 1.0f - c;
    // Rodrigues' rotation formula, laid out as rows for the row-vector convention that
    // TransformPoint uses.
    SetRow(matrix, 0, {n.x * n.x * k + c, n.x * n.y * k + n.z * s, n.z * n.x * k - n.y * s});
    SetRow(matrix, 1, {n.x * n.y * k - n.z * s, n.y * n.y * k + c, n.y * n.z * k + n.x * s});
    SetRow(matrix, 2, {n.z * n.x * k + n.y * s, n.y * n.z * k - n.x * s, n.z * n.z * k + c});
    return matrix;
}

float SnapToStep(float value, float step)
{
    // A step of kTiny or less turns snapping off.
    if (step <= kTiny)
        return value;
    // The result rounds to the nearest multiple away from zero: -1.3 with a step of 0.5 gives
    // -1.5, while an exact half such as 1.25 is returned unsnapped.
    const float remainder = std::fmod(value, step);
    const float ratio = std::fabs(remainder) / step;
    if (ratio < 0.5f)
        return value - remainder;
    if (ratio > 0.5f)
        return value - remainder + (value < 0.0f ? -step : step);
    return value;
}

Vector4 PlaneThrough(const Vector3& point, const Vector3& normal)
{
    const Vector3 unit = normal.Normalized();
    // Plane stored as (unit normal, d), with normal · p = d for every point p on it.
    return {unit, unit.Dot(point)};
}

// Returns t with origin + direction * t on the plane: origin (0, 0, 5), direction (0, 0, -1) and
// the plane z = 0 give t = 5.
float RayPlaneDistance(const Vector3& origin, const Vector3& direction, const Vector4& plane)
{
    const Vector3 normal(plane.x, plane.y, plane.z);
    const float numerator = normal.Dot(origin) - plane.w;
    const float denominator = normal.Dot(direction);
    if (std::fabs(denominator) < kTiny)
        return -1.0f;
    return -numerator / denominator;
}

Vector2 WorldToScreen(const Context& context, const Vector3& point, const Matrix4& matrix)
{
    const Vector4 clip = TransformPoint(matrix, point);
    // Clip x / w from -1 to 1 spans the panel's width; y is flipped so that +1 is the panel's top.
    const float f = 0.5f / clip.w;
    return {(f * clip.x + 0.5f) * context.rect.width + context.rect.x,
            (1.0f - (f * clip.y + 0.5f)) * context.rect.height + context.rect.y};
}

float ClipSpaceLength(const Context& context, const Vector3& start, const Vector3& end)
{
    Vector2 d = ClipPoint(context, end) - ClipPoint(context, start);
    // Dividing y by width / height makes x and y lengths comparable on a panel that is not square.
    d.y /= context.displayRatio;
    return d.Length();
}

float ClipSpaceArea(const Context& context, const Vector3& origin, const Vector3& a, const Vector3& b)
{
    const Vector2 p0 = ClipPoint(context, origin);
    Vector2 u = ClipPoint(context, origin + a) - p0;
    Vector2 v = ClipPoint(context, origin + b) - p0;
    u.y /= context.displayRatio;
    v.y /= context.displayRatio;
    // The parallelogram's area is |u| times the distance of v from u's line.
    return u.Length() * std::fabs(Normalised(Vector2(-u.y, u.x)).Dot(v));
}

// A degenerate segment (a == b) gives t = 0 and returns a.
Vector2 ClosestOnSegment(const Vector2& point, const Vector2& a, const Vector2& b)
{
    const Vector2 along = b - a;
    const Vector2 direction = Normalised(along);
    const float t = direction.Dot(point - a);
    if (t < 0.0f)
        return a;
    if (t > along.Length())
        return b;
    return a + direction * t;
}

// Each row's length is its scale, and the Euler angles come from the normalised rows.
void DecomposeGizmoMatrix(const Matrix4& matrix, Vector3& translation, Vector3& rotationDegrees, Vector3& scale)
{
    Vector3 rows[3];
    for (int i = 0; i < 3; ++i)
    {
        scale[i] = RowOf(matrix, i).Length();
        rows[i] = RowOf(matrix, i) / scale[i];
    }
    rotationDegrees.x = std::atan2(rows[1].z, rows[2].z) * kDegreesPerRadian;
    rotationDegrees.y =
        std::atan2(-rows[0].z, std::sqrt(rows[1].z * rows[1].z + rows[2].z * rows[2].z)) * kDegreesPerRadian;
    rotationDegrees.z = std::atan2(rows[0].y, rows[0].x) * kDegreesPerRadian;
    translation = RowOf(matrix, 3);
}

void UpdateGizmoContext(Context& context, const Matrix4& view, const Matrix4& projection, const Matrix4& model)
{
    context.view = view;
    context.projection = projection;
    context.sourceModel = model;
    // context.model is the model with unit-length rows; startLengths keeps what was divided out,
    // and sourceModel the matrix as given.
    context.model = model;
    for (int i = 0; i < 3; ++i)
    {
        context.startLengths[i] = RowOf(model, i).Length();
        SetRow(context.model, i, RowOf(model, i) / context.startLengths[i]);
    }
    context.inverseModel = context.model.Inverse();
    context.inverseSourceModel = model.Inverse();
    context.viewProjection = Mul(view, projection);
    context.modelViewProjection = Mul(context.model, context.viewProjection);

    const Matrix4 inverseView = view.Inverse();
    context.cameraRight = RowOf(inverseView, 0);
    context.cameraUp = RowOf(inverseView, 1);
    context.cameraForward = RowOf(inverseView, 2);
    context.cameraEye = RowOf(inverseView, 3);

    const Vector3 right = TransformDirection(context.inverseModel, context.cameraRight);
    // The gizmo's size in model units is chosen so that it spans 0.1 in clip space at any
    // distance: if one unit of camera-right spans 0.05, sizeFactor is 2.
    context.sizeFactor = 0.1f / ClipSpaceLength(context, Vector3(), right);

    context.screenCentre = WorldToScreen(context, Vector3(), context.modelViewProjection);
    context.squareMin = context.screenCentre - Vector2(kCentreSquareHalf, kCentreSquareHalf);
    context.squareMax = context.screenCentre + Vector2(kCentreSquareHalf, kCentreSquareHalf);

    const Matrix4 inverse = context.viewProjection.Inverse();
    // The mouse is mapped to normalised device coordinates, then unprojected at depth 0 and 1 to
    // get the ray.
    const float x = ((context.input.mouse.x - context.rect.x) / context.rect.width) * 2.0f - 1.0f;
    const float y = (1.0f - (context.input.mouse.y - context.rect.y) / context.rect.height) * 2.0f - 1.0f;
    context.rayOrigin = Divided(TransformPoint(inverse, {x, y, 0.0f}));
    context.rayDirection = (Divided(TransformPoint(inverse, {x, y, 1.0f})) - context.rayOrigin).Normalized();
}

AxisChoice ChooseAxisDirection(Context& context, int axis)
{
    AxisChoice choice;
    const int index[3] = {axis, (axis + 1) % 3, (axis + 2) % 3};
    Vector3 directions[3];
    for (int k = 0; k < 3; ++k)
    {
        const Vector3& d = kUnit[index[k]];
        // Directions are re-chosen only while idle, so a handle cannot flip to its opposite during
        // a drag.
        if (!context.dragging)
        {
            // The axis is flipped when its negative end projects longer than its positive end.
            const bool flip = ClipSpaceLength(context, Vector3(), -d) - ClipSpaceLength(context, Vector3(), d) > kTiny;
            context.directionFactor[index[k]] = flip ? -1.0f : 1.0f;
        }
        directions[k] = d * context.directionFactor[index[k]];
    }
    choice.axis = directions[0];
    choice.planeAxes[0] = directions[1];
    choice.planeAxes[1] = directions[2];
    if (!context.dragging)
    {
        const float size = context.sizeFactor;
        // Handles shorter than 0.02 clip units, or planes smaller than 0.0025 clip area, are
        // marked hidden.
        context.axisVisible[axis] = ClipSpaceLength(context, Vector3(), choice.axis * size) > 0.02f;
        context.planeVisible[axis] =
            ClipSpaceArea(context, Vector3(), choice.planeAxes[0] * size, choice.planeAxes[1] * size) > 0.0025f;
    }
    choice.axisVisible = context.axisVisible[axis];
    choice.planeVisible = context.planeVisible[axis];
    return choice;
}

float AngleOnDragPlane(const Context& context)
{
    const Vector3 v = (RayHit(context, context.dragPlane) - context.ModelPosition()).Normalized();
    const Vector3 normal(context.dragPlane.x, context.dragPlane.y, context.dragPlane.z);
    const Vector3 perpendicular = context.ringStart.Cross(normal).Normalized();
    // Clamping keeps acos away from ±1, where float rounding could give NaN.
    const float angle = std::acos(std::clamp(v.Dot(context.ringStart), -0.9999f, 0.9999f));
    // The sign comes from the side of ringStart × normal on which the mouse point lies.
    return v.Dot(perpendicular) < 0.0f ? angle : -angle;
}

int PickMoveHandle(Context& context)
{
    // Each pick function reports nothing during a drag; HandleDrag then uses the stored dragType.
    if (context.dragging)
        return kNone;
    if (InCentreSquare(context))
        return kMoveScreen;
    return PickAxisOrPlane(context, kMoveX, kMovePlaneX);
}

int PickRotateHandle(Context& context)
{
    if (context.dragging)
        return kNone;
    const float distance = (context.input.mouse - context.screenCentre).Length();
    // The screen ring is picked in a 2 pixel band around ringRadius.
    if (distance >= context.ringRadius - 1.0f && distance < context.ringRadius + 1.0f)
        return kRotateScreen;
    const Vector3 position = context.ModelPosition();
    for (int i = 0; i < 3; ++i)
    {
        const Vector3 v = (RayHit(context, PlaneThrough(position, RowOf(context.model, i))) - position).Normalized();
        // The far half of the ring is hidden behind the object.
        if (v.Dot(context.rayDirection) > kTiny)
            continue;
        const Vector3 local = TransformDirection(context.inverseModel, v) * context.sizeFactor;
        const Vector2 onScreen = WorldToScreen(context, local, context.modelViewProjection);
        if ((onScreen - context.input.mouse).Length() < kRingPickPixels)
            return kRotateX + i;
    }
    return kNone;
}

int PickScaleHandle(Context& context)
{
    if (context.dragging)
        return kNone;
    if (InCentreSquare(context))
        return kScaleUniform;
    return PickAxisOrPlane(context, kScaleX, kNone);
}

// Operations other than move, rotate and scale pick nothing.
int PickHandle(Context& context, int operation)
{
    switch (operation)
    {
    case kMove: return PickMoveHandle(context);
    case kRotate: return PickRotateHandle(context);
    case kScale: return PickScaleHandle(context);
    default: return kNone;
    }
}

bool CanStartGizmoDrag(const Input& input)
{
    return input.leftDownSeconds == 0.0f && !input.itemHovered && !input.itemActive;
}

int DragMoveHandle(Context& context, TransformInterface& transform, const float* snap)
{
    // Each drag passes its operation's type range so that HandleDrag can end a drag left over from
    // another tool.
    return HandleDrag(context, transform, snap, {kMoveX, kMoveScreen, PickMoveHandle, StartMove, UpdateMove});
}

int DragRotateHandle(Context& context, TransformInterface& transform, const float* snap)
{
    return HandleDrag(context, transform, snap,
                      {kRotateX, kRotateScreen, PickRotateHandle, StartRotate, UpdateRotate});
}

int DragScaleHandle(Context& context, TransformInterface& transform, const float* snap)
{
    return HandleDrag(context, transform, snap,
                      {kScaleX, kScaleUniform, PickScaleHandle, StartScale, UpdateScale});
}

void DrawSceneGizmo(Context& context, Canvas& canvas, const Settings& settings, const Input& input,
                    const PanelRect& rect, const Matrix4& view, const Matrix4& projection,
                    TransformInterface* transform)
{
    // Rect and input are stored before the guards because EndDragsOnRelease reads the new input.
    context.rect = rect;
    context.input = input;
    context.wantsMouse = false;
    // A drag whose object went away, or left the view, still ends with the button.
    if (!transform || rect.width <= 0.0f || rect.height <= 0.0f)
        return EndDragsOnRelease(context);
    context.displayRatio = rect.width / rect.height;
    const Matrix4 model = transform->GetModelMatrix();
    // A flat object has no axis to normalise: every write-back would be NaN. Nor has one whose axis is too long
    // for a float to measure (a scale of 2e38), and its matrices could not be inverted.
    if (HasZeroAxis(model) || !editorvalues::IsUsableMatrix(model))
        return EndDragsOnRelease(context);
    UpdateGizmoContext(context, view, projection, model);
    // Stops when the object's centre is behind the camera or almost at it in clip depth.
    if (TransformPoint(context.modelViewProjection, Vector3()).z < 0.001f)
        return EndDragsOnRelease(context);

    const float* snap = settings.useSnap ? settings.snap : nullptr;
    int dragType = kNone;
    if (!context.boundsDragging)
    {
        if (settings.operation == kMove)
            dragType = DragMoveHandle(context, *transform, snap);
        else if (settings.operation == kRotate)
            dragType = DragRotateHandle(context, *transform, snap);
        else if (settings.operation == kScale)
            dragType = DragScaleHandle(context, *transform, snap);
    }
    // Bounds sizing runs only while no gizmo drag is held; during a bounds drag the handles are
    // neither picked nor drawn.
    if (settings.boundSizing && !context.dragging)
        SizeLocalBounds(context, canvas, settings.localBounds, *transform,
                        settings.boundsSnapOn ? settings.boundsSnap : nullptr, settings.operation);
    if (context.boundsDragging)
        return;
    if (settings.operation == kMove)
        DrawMoveHandles(context, canvas, dragType);
    else if (settings.operation == kRotate)
        DrawRotateHandles(context, canvas, dragType);
    else if (settings.operation == kScale)
        DrawScaleHandles(context, canvas, dragType);
}
}
