#include "FlowState.h"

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

const TSizeTable &SizesOf(bool isCPVC) { return isCPVC ? CPVCSizes : PVCSizes; }

int RowsInUse(bool isCPVC) { return isCPVC ? 9 : 11; }

TFlowState FlowState;
