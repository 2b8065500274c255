#include "Fonts.h"

#include <QFont>
#include <QStringList>

void InstallWindowFonts() {
  // DejaVu Sans Condensed is closest to Tahoma's widths; both cover Czech
  // and Polish. A real Tahoma, when installed, still comes first.
  QFont::insertSubstitutions(
      "Tahoma", {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
}
