#include "FittingKDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DesignFormat.h"
#include "DesignStyle.h"

namespace {

QTableWidgetItem *Fixed(const std::string &text, const QColor &color = NavyColor) {
  auto *item = new QTableWidgetItem(Utf8Text(text));
  item->setFlags(Qt::ItemIsEnabled);
  item->setForeground(color);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

} // namespace

TFittingKDialog::TFittingKDialog(TFittingKPage &page, QWidget *parent)
    : QDialog(parent), Page(page) {
  setWindowTitle(Utf8Text(page.Title));
  Coefficients = new QTableWidget(static_cast<int>(page.Lines.size()),
                                  static_cast<int>(page.Headers.size()), this);
  SetInputLook(Coefficients);
  QStringList headers, kinds;
  for (const std::string &header : page.Headers)
    headers << Utf8Text(header);
  Coefficients->setHorizontalHeaderLabels(headers);
  for (std::size_t i = 0; i < page.Lines.size(); ++i) {
    const TFittingKPage::TLine &line = page.Lines[i];
    const int row = static_cast<int>(i);
    kinds << Utf8Text(line.Caption);
    Coefficients->setItem(row, 0, Fixed(line.LengthRatio, Qt::black));
    for (std::size_t size = 0; size < line.BuiltIn.size(); ++size)
      Coefficients->setItem(row, static_cast<int>(size) + 1, Fixed(line.BuiltIn[size]));
    auto *replacement = new QTableWidgetItem(Utf8Text(line.Replacement));
    replacement->setForeground(TealColor);
    Coefficients->setItem(row, ReplacementColumn(), replacement);
  }
  Coefficients->setVerticalHeaderLabels(kinds);
  Coefficients->resizeColumnsToContents();
  Coefficients->setColumnWidth(ReplacementColumn(), 90);
  Coefficients->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  auto *note = new QLabel(Utf8Text(page.Note), this);
  note->setWordWrap(true);
  SetCaptionLook(note);
  MessageLine = DialogMessageLine(this);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(Coefficients);
  layout->addWidget(MessageLine);
  layout->addWidget(DialogButtons(this));
  resize(1000, 420);
}

int TFittingKDialog::ReplacementColumn() const { return static_cast<int>(Page.Headers.size()) - 1; }

QString TFittingKDialog::Message() const { return MessageLine->text(); }

void TFittingKDialog::accept() {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(Coefficients->rowCount()));
  for (int row = 0; row < Coefficients->rowCount(); ++row)
    texts.push_back(Coefficients->item(row, ReplacementColumn())->text().toStdString());
  if (!Page.Accept(texts)) {
    MessageLine->setText(Utf8Text(Page.Message));
    return;
  }
  QDialog::accept();
}
