/*
 * Turns a template's JSON description into a PathCreator component. The registered reader checks
 * the control mode, builds a path from either a full control polygon or a list of anchors, and
 * hands it to a new component together with an optional vertex spacing. A failed check writes a
 * message to error and returns false.
 */
#include "platform/path/PathTemplates.h"

#include "platform/assets/TemplateFiles.h"
#include "platform/core/SceneObject.h"
#include "platform/path/PathCreator.h"

namespace voralind::PathTemplates {
namespace {

using nlohmann::json;

// Appends to points and stops at the first bad entry, so the list may be partly filled on failure;
// callers then give up. error must not be null.
bool ReadPoints(const json& list, std::vector<Vector3>& points, std::string* error, const char* key)
{
    if (!list.is_array()) {
        *error = std::string("\"") + key + "\" must be a list of [x, y, z]";
        return false;
    }
    for (const json& p : list) {
        Vector3 v;
        if (!TemplateFiles::ReadVector3(p, v)) {
            *error = std::string("\"") + key + "\" must be a list of [x, y, z]";
            return false;
        }
        points.push_back(v);
    }
    return true;
}

// Names must match exactly, including case; mode is left untouched when nothing matches.
bool ReadControlMode(const json& value, BezierControlMode& mode)
{
    static const std::pair<const char*, BezierControlMode> names[] = {{"Aligned", BezierControlMode::Aligned},
                                                                       {"Mirrored", BezierControlMode::Mirrored},
                                                                       {"Free", BezierControlMode::Free},
                                                                       {"Automatic", BezierControlMode::Automatic}};
    if (!value.is_string()) {
        return false;
    }
    for (const auto& [name, m] : names) {
        if (value.get<std::string>() == name) {
            mode = m;
            return true;
        }
    }
    return false;
}

} // namespace

void Register()
{
    TemplateFiles::RegisterComponent("PathCreator", [](SceneObject& o, const json& d, std::string* error) {
        const bool closed = d.value("closed", false);
        if (d.contains("closed") && !d["closed"].is_boolean()) {
            *error = "\"closed\" must be true or false";
            return false;
        }
        BezierControlMode mode = BezierControlMode::Free;
        if (d.contains("controlMode") && !ReadControlMode(d["controlMode"], mode)) {
            *error = "\"controlMode\" must be \"Aligned\", \"Mirrored\", \"Free\" or \"Automatic\"";
            return false;
        }
        BezierPath path;
        std::vector<Vector3> points;
        if (d.contains("points")) {
            if (!ReadPoints(d["points"], points, error, "points")) {
                return false;
            }
            // Checked here because the BezierPath constructor would quietly trim or pad a wrong
            // count. Open accepts 4, 7, 10 and so on; closed accepts 6, 9, 12.
            const bool fits = closed ? points.size() >= 6 && points.size() % 3 == 0
                                     : points.size() >= 4 && points.size() % 3 == 1;
            if (!fits) {
                *error = closed ? "a closed path needs 3k points (k >= 2)" : "an open path needs 3k + 1 points (k >= 1)";
                return false;
            }
            path = BezierPath(std::move(points), closed);
            // A path built from points starts out Free. Automatic replaces the authored controls,
            // while the other modes leave them where they are until a point is moved.
            if (mode != BezierControlMode::Free) {
                path.SetControlMode(mode);
            }
        } else if (d.contains("anchors")) {
            if (!ReadPoints(d["anchors"], points, error, "anchors")) {
                return false;
            }
            if (points.size() < 2) {
                *error = "\"anchors\" needs at least two points";
                return false;
            }
            path = BezierPath::FromAnchors(points, closed);
            // mode is Free when the key is absent, so the key itself must be tested, or anchors
            // would lose their Automatic default. Switching to another mode here keeps the
            // controls already placed.
            if (d.contains("controlMode") && mode != BezierControlMode::Automatic) {
                path.SetControlMode(mode);
            }
        }
        auto* creator = o.AddComponent<PathCreator>();
        creator->BezierPath() = std::move(path);
        if (d.contains("vertexSpacing")) {
            if (!d["vertexSpacing"].is_number() || d["vertexSpacing"].get<float>() <= 0.0f) {
                *error = "\"vertexSpacing\" must be a positive number";
                return false;
            }
            // SetVertexSpacing raises very small values to its own minimum.
            creator->SetVertexSpacing(d["vertexSpacing"].get<float>());
        }
        return true;
    });
}

} // namespace voralind::PathTemplates
