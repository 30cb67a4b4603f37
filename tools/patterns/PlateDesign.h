// PlateDesign: one plate design as the pattern generator knows it: the values of its
// crafting object and the sketches of its relief (cut with the knife) and colour
// (brushes, fills, stamps) patterns. PlateDesigns() lists the game's designs,
// Plate_00 .. Plate_11.
#pragma once

#include "platform/Core.h"
#include "tools/patterns/SectorSketch.h"

#include <string>
#include <vector>

namespace voralind {

struct PlateDesign {
    std::string name;        // the crafting object's asset name, "Plate_NN"
    int edgeType = 0;        // EdgeTypeEnum: 0 NONE, 1 STUPID, 2 WAVY, 3 ROUND
    int symmetryCount = 6;   // 4..12; rims only up to 8
    Color fillColor{0.93f, 0.80f, 0.70f, 0.0f}; // the raw clay; alpha 0 keeps it "blank" for fills
    bool paintingIsEnabled = true;
    std::string palette = "Palette_default";
    std::string plateTemplate = "Plates/Plate_00.tmpl";
    SectorSketch relief{6};
    SectorSketch colour{6};

    // The number part of the name ("07"), which the templates' names share.
    std::string Number() const;
};

// Every design, in order.
std::vector<PlateDesign> PlateDesigns();

} // namespace voralind
