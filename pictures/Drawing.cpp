#include "Drawing.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "SaveFile.h"

namespace {

QByteArray Png(QSize page, const std::function<void(QPainter &)> &draw) {
  QImage image(page * 2, QImage::Format_RGB32);
  image.setDotsPerMeterX(7559); // 192 dpi
  image.setDotsPerMeterY(7559);
  QPainter painter(&image);
  painter.scale(2, 2);
  draw(painter);
  painter.end();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}

} // namespace

std::string SaveWhole(const std::string &path, const std::function<QByteArray()> &make) {
  const QString file = QString::fromStdString(path);
  const QFileInfo target(file);
  if (target.exists() && !target.isFile())
    return "it exists and is not a regular file";
  const QByteArray bytes = make();
  if (bytes.isEmpty())
    return "the picture could not be made";
  return SaveFileWhole(path,
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::string SaveDrawing(const std::string &path, QSize page,
                        const std::function<void(QPainter &)> &draw) {
  if (QFileInfo(QString::fromStdString(path)).suffix().toLower() != "png")
    return "the file must end in .png";
  return SaveWhole(path, [&] { return Png(page, draw); });
}
