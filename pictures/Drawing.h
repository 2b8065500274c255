#pragma once

#include <QByteArray>
#include <QSize>
#include <functional>
#include <string>

class QPainter;

// Writes a file made whole in memory by make: the target is refused when it
// exists and is not a regular file (after following symbolic links); the
// bytes go through a temporary file that replaces the target only when every
// byte is written, so that a failure leaves the old file as it was. An empty
// result of make is a failure. Returns an error text with the system's
// reason, empty on success.
std::string SaveWhole(const std::string &path, const std::function<QByteArray()> &make);

// Draws one page into a PNG file at twice the page's pixels, 192 dpi, saved
// whole as SaveWhole saves; pipecalc writes SVG and PDF itself. Needs a
// QGuiApplication. Returns an error text with the system's reason, empty on
// success.
std::string SaveDrawing(const std::string &path, QSize page,
                        const std::function<void(QPainter &)> &draw);
