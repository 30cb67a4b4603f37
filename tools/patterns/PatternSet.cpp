/*
 * Turns plate designs into the text of the game's pattern templates and crafting-object records.
 * BuildAll walks PlateDesigns() and returns three path and text pairs for each design: the relief
 * template, the main template and a JSON record that refers to both. Template wraps a holder
 * component around one Child for each pattern of a sketch, and Child writes that pattern's curve,
 * line mesh and drawing settings. The record and the file list take their paths from the same two
 * functions, so references and files cannot drift apart. Nothing is written to disk here.
 */
#include "tools/patterns/PatternSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace voralind::PatternSet {
namespace {

// Four decimals (a tenth of a millimetre on a plate 1 unit wide), without trailing zeros.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", double(value));
    std::string s(text);
    // Zeros are stripped only as far as the decimal point, which is always present at this stage,
    // so whole numbers keep theirs: 100 becomes "100.0000", then "100.", then "100". 0.25 becomes
    // "0.25".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    // A tiny negative such as -0.00001 prints as "-0.0000" and is stripped to "-0", so it is
    // written as plain zero.
    return s == "-0" ? "0" : s;
}

// Nothing is escaped, so the string must not contain quotes, backslashes or control characters, or
// the JSON breaks.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

const char* ColorName(int color)
{
    static const char* names[] = {"FIRST", "SECOND", "THIRD"};
    // An index out of range takes the nearest name instead of reading past the array: 5 gives
    // "THIRD" and -1 gives "FIRST".
    return names[std::clamp(color, 0, 2)];
}

const char* TypeName(SketchKind kind)
{
    switch (kind) {
    case SketchKind::Outline: return "Fillable";
    case SketchKind::Stamp: return "Stamp";
    default: return "Normal";
    }
}

// The line mesh's look: a white ribbon; the colour template tints it with the palette.
constexpr const char* Road = R"({"type": "RoadBuilder", "roadWidth": 0.4, "thickness": 0.15, )"
                             R"("material": {"shader": "PatternLine", "colors": {"_BaseColor": [1, 1, 1, 1]}}, )"
                             R"("undersideMaterial": {"shader": "PatternLine", "colors": {"_BaseColor": [1, 1, 1, 1]}}})";

// Returns the object without a line break at its end, because Template decides whether a comma
// must follow it. "closed" is written only for closed curves.
std::string Child(const SketchPattern& pattern)
{
    std::ostringstream out;
    out << "    {\"name\": " << Quoted(pattern.name) << ", \"layer\": \"Pattern\", \"components\": [\n";
    out << "      {\"type\": \"PathCreator\", " << (pattern.curve.closed ? "\"closed\": true, " : "") << "\"points\": [";
    const std::vector<Vector3> points = SectorSketch::ControlPoints(pattern.curve);
    for (size_t i = 0; i < points.size(); ++i) {
        out << (i == 0 ? "" : ", ") << "[" << Number(points[i].x) << ", " << Number(points[i].y) << ", "
            << Number(points[i].z) << "]";
    }
    out << "]},\n";
    out << "      " << Road << ",\n";
    out << "      {\"type\": \"Pattern\", \"instrument\": " << Quoted(pattern.instrument)
        << ", \"color\": " << Quoted(ColorName(pattern.color)) << ", \"patternType\": " << Quoted(TypeName(pattern.kind))
        << "}]}";
    return out.str();
}

std::string Template(const std::string& name, const std::string& holder, const SectorSketch& sketch)
{
    std::ostringstream out;
    out << "{\"name\": " << Quoted(name) << ",\n";
    out << " \"components\": [" << holder << "],\n";
    out << " \"children\": [\n";
    const auto& patterns = sketch.Patterns();
    for (size_t i = 0; i < patterns.size(); ++i) {
        // JSON allows no comma after the last element, so only the children before it get one. A
        // sketch without patterns gives an empty list.
        out << Child(patterns[i]) << (i + 1 < patterns.size() ? ",\n" : "\n");
    }
    out << "]}\n";
    return out.str();
}

// Adds the sketch's instruments in order of first use and skips those already in names, including
// ones an earlier call added for another sketch.
void AddOnce(std::vector<std::string>& names, const SectorSketch& sketch)
{
    for (const SketchPattern& p : sketch.Patterns()) {
        if (std::find(names.begin(), names.end(), p.instrument) == names.end()) {
            names.push_back(p.instrument);
        }
    }
}

} // namespace

std::string ReliefPath(const PlateDesign& design) { return "Patterns/Relief_" + design.Number() + ".tmpl"; }
std::string MainPath(const PlateDesign& design) { return "Patterns/Main_" + design.Number() + ".tmpl"; }

std::string ReliefTemplate(const PlateDesign& design)
{
    // The holder is pasted into the template as it stands, so it must be a complete JSON object.
    const std::string holder = R"({"type": "PatternHolder", "textureType": "Normal", "fillColor": [1, 1, 1, 0], )"
                               R"("defaultInstrument": "Tool_default", "roadWidth": 0.05})";
    return Template("Relief_" + design.Number(), holder, design.relief);
}

std::string MainTemplate(const PlateDesign& design)
{
    const std::string holder = R"({"type": "PatternHolder", "textureType": "MainTex", "fillColor": [1, 1, 1, 0], )"
                               R"("palette": )" +
                               Quoted(design.palette) + R"(, "defaultInstrument": "Brush_round", "roadWidth": 0.05})";
    return Template("Main_" + design.Number(), holder, design.colour);
}

std::vector<std::string> PatternInstruments(const PlateDesign& design)
{
    std::vector<std::string> names;
    // The colour sketch goes first, so its instruments lead the list, and one used by both
    // sketches keeps its place there. Swapping the calls would change the order written to the
    // record.
    AddOnce(names, design.colour);
    AddOnce(names, design.relief);
    return names;
}

std::string CraftingObject(const PlateDesign& design)
{
    std::ostringstream out;
    out << "{\n";
    out << "  \"_assetPath\": " << Quoted(design.plateTemplate) << ",\n";
    out << "  \"_mainPattern\": " << Quoted(MainPath(design)) << ",\n";
    out << "  \"_normalPattern\": " << Quoted(ReliefPath(design)) << ",\n";
    out << "  \"_patternInstruments\": [";
    const std::vector<std::string> instruments = PatternInstruments(design);
    for (size_t i = 0; i < instruments.size(); ++i) {
        out << (i == 0 ? "" : ", ") << Quoted(instruments[i]);
    }
    out << "],\n";
    out << "  \"_edgeTypeEnum\": " << design.edgeType << ",\n";
    out << "  \"_symmetryCount\": " << design.symmetryCount << ",\n";
    const Color& c = design.fillColor;
    out << "  \"_fillColor\": {\"r\": " << Number(c.r) << ", \"g\": " << Number(c.g) << ", \"b\": " << Number(c.b)
        << ", \"a\": " << Number(c.a) << "},\n";
    out << "  \"_paintingIsEnabled\": " << (design.paintingIsEnabled ? "true" : "false") << "\n";
    out << "}\n";
    return out.str();
}

std::vector<File> BuildAll()
{
    std::vector<File> files;
    for (const PlateDesign& design : PlateDesigns()) {
        files.push_back({ReliefPath(design), ReliefTemplate(design)});
        files.push_back({MainPath(design), MainTemplate(design)});
        // The record is named after the design, while the two templates use its number.
        files.push_back({"Data/CraftingObjects/" + design.name + ".json", CraftingObject(design)});
    }
    return files;
}

} // namespace voralind::PatternSet
