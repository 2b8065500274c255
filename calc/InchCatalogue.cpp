#include "InchCatalogue.h"

const TSizeTable PVCSizes = {{
    {0.5, 15.26},
    {0.75, 20.46},
    {1, 26.14},
    {1.25, 34.53},
    {1.5, 40.37},
    {2, 52.03},
    {2.5, 67.87},
    {3, 77.92},
    {4, 101.56},
    {6, 153.22},
    {8, 201.71},
}};

const TSizeTable CPVCSizes = {{
    {0.5, 12.2},
    {0.75, 17.9},
    {1, 22.6},
    {1.25, 27.9},
    {1.5, 33.1},
    {2, 43.2},
    {2.5, 58.16},
    {3, 72.74},
    {4, 96.16},
    {6, 143.16},
    {8, 192.05},
}};

TSizeBracket BracketDiameter(const TSizeTable &table, int rows, double d) {
  TSizeBracket bracket;
  if (d < table[0].Diameter) {
    bracket.Upper = table[0];
  } else if (d > table[rows - 1].Diameter) {
    bracket.Lower = table[rows - 1];
  } else {
    for (int i = 0; i + 1 < rows; ++i)
      if (table[i].Diameter < d && d < table[i + 1].Diameter)
        bracket = {table[i], table[i + 1]};
  }
  return bracket;
}
