#pragma once

#include <QSize>
#include <functional>
#include <string>

class QPainter;

// Draws one page into a file, SVG or PNG by the file's suffix (PNG at twice
// the page's pixels, 192 dpi). The picture is made whole in memory first; the
// file is then written through a temporary one that replaces the target only
// when every byte is written, so that a failure leaves the old file as it was.
// A target that exists and is not a regular file (after following symbolic
// links) is refused. Needs a QGuiApplication. Returns an error text with the
// system's reason, empty on success.
std::string SaveDrawing(const std::string &path, QSize page, const QString &title,
                        const std::function<void(QPainter &)> &draw);
