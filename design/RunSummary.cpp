#include "RunSummary.h"

#include "DesignFormat.h"
#include "DesignWords.h"
#include "RunWords.h"

QString RequiredSupplyText(const TRunTotals &totals) {
  return Utf8Text(RequiredSupplyWords(totals));
}

QString EndPressureText(const TRunResult &result) { return Utf8Text(EndPressureWords(result)); }
