// PatternSet: the files the pattern generator writes under assets/ for every design:
//   Patterns/Relief_NN.tmpl        the relief template (knife lines) of Plate_NN
//   Patterns/Main_NN.tmpl          the colour template (brush lines, fills, stamps)
//   Data/CraftingObjects/Plate_NN.json  the crafting object naming both
// as the template and data loaders read them. Output is deterministic text.
#pragma once

#include "tools/patterns/PlateDesign.h"

#include <string>
#include <vector>

namespace voralind::PatternSet {

struct File {
    std::string path; // under assets/
    std::string text;
};

std::string ReliefPath(const PlateDesign& design); // "Patterns/Relief_NN.tmpl"
std::string MainPath(const PlateDesign& design);   // "Patterns/Main_NN.tmpl"

std::string ReliefTemplate(const PlateDesign& design);
std::string MainTemplate(const PlateDesign& design);
std::string CraftingObject(const PlateDesign& design);
// The instruments both templates use, each once in first-use order, colour template first.
std::vector<std::string> PatternInstruments(const PlateDesign& design);

// All three files of every design of PlateDesigns(), design by design.
std::vector<File> BuildAll();

} // namespace voralind::PatternSet
