#pragma once

#include <string_view>

// A house's supply as a tree: the service pipe feeds a riser with two flats
// and a garden tap; the flows are found from the outlets.
constexpr std::string_view kHouseRun = R"({"version": 1, "supply": 300, "residual": 50,
  "sections": [
    {"label": "přípojka", "size": 1.5, "length": 10},
    {"label": "stoupačka", "size": 1, "length": 6, "rise": 6},
    {"label": "byt 1", "from": "stoupačka", "size": 0.75, "length": 4,
     "outlets": {"basin": 2, "shower": 1}},
    {"label": "byt 2", "from": "stoupačka", "size": 0.75, "length": 5, "outlets": {"shower": 3}},
    {"label": "zahrada", "from": "přípojka", "size": 0.75, "length": 20, "outlets": {"tap_15": 1}}
  ]})";
