// The pattern template's components in template files (see TemplateFiles). A pattern
// template is a PatternHolder root with one child per pattern, in tracing order; each
// child is on the "Pattern" layer and carries its curve, its line mesh and its pattern
// record, in that order:
//
//   {"name": "Main_00", "components": [{"type": "PatternHolder", "textureType": "MainTex",
//        "fillColor": [1, 1, 1, 0], "palette": "Palette_00", "defaultInstrument": "Brush_round",
//        "roadWidth": 0.05}],
//    "children": [
//      {"name": "Line 1", "layer": "Pattern", "components": [
//        {"type": "PathCreator", "points": [[0, 0.2, 0.1], [0.02, 0.2, 0.15], ...]},
//        {"type": "RoadBuilder", "roadWidth": 0.4, "thickness": 0.15,
//         "material": {"shader": "PatternLine"}, "undersideMaterial": {"shader": "PatternLine"}},
//        {"type": "Pattern", "instrument": "Brush_round", "color": "SECOND", "patternType": "Fillable"}]}]}
//
// PatternHolder: "textureType" "Normal" (relief, default) or "MainTex" (colour), or 1 / 0;
// "palette" a ColorItemSO and "defaultInstrument" an InstrumentItemSO by asset name;
// "fillColor", "roadWidth" (default 0.05) and "passMaterial" optional.
// Pattern: "instrument" an InstrumentItemSO by asset name; "color" FIRST/SECOND/THIRD or
// 0..2 (default FIRST); "patternType" Normal/Fillable/Stamp or 0..2 (default Normal). It
// is added to the parent's holder and needs the object's PathCreator before it.
// RoadBuilder: every key optional. The curve's points are in the child's local space;
// the stage drapes them onto the plate below, so author them above it.
//
// Also: {"type": "InstrumentProgressBar", "inner": "Bar/Inner"} (a child path) and
// {"type": "Chip"} for instrument templates.
#pragma once

namespace voralind::PatternTemplates {

// Registers the readers above and the Bezier path component's; safe to call more than once.
void Register();

} // namespace voralind::PatternTemplates
