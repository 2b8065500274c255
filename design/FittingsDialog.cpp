#include "FittingsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DesignFormat.h"
#include "DesignStyle.h"

TFittingsDialog::TFittingsDialog(TFittingsPage &page, QWidget *parent)
    : QDialog(parent), Page(page) {
  setWindowTitle(Utf8Text(page.Title));
  auto *grid = new QGridLayout;
  for (std::size_t i = 0; i < page.Headers.size(); ++i)
    grid->addWidget(DialogLabel(Utf8Text(page.Headers[i]), this, NavyColor), 0,
                    static_cast<int>(i));
  for (std::size_t i = 0; i < page.Lines.size(); ++i) {
    const TFittingsPage::TLine &line = page.Lines[i];
    const int row = static_cast<int>(i) + 1;
    auto *count = new QLineEdit(Utf8Text(line.Count), this);
    count->setFixedWidth(60);
    SetInputLook(count);
    Counts.push_back(count);
    QLabel *k = DialogLabel(Utf8Text(line.K), this, line.IsReplaced ? TealColor : NavyColor);
    if (line.IsReplaced)
      k->setToolTip(Utf8Text(page.ReplacedToolTip));
    grid->addWidget(DialogLabel(Utf8Text(line.Caption), this, Qt::black), row, 0);
    grid->addWidget(count, row, 1);
    grid->addWidget(k, row, 2, Qt::AlignRight);
  }
  MessageLine = DialogMessageLine(this);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(MessageLine);
  layout->addWidget(DialogButtons(this));
}

QLineEdit *TFittingsDialog::CountEdit(TFittingKind kind) const {
  for (std::size_t i = 0; i < Page.Lines.size(); ++i)
    if (Page.Lines[i].Kind == kind)
      return Counts[i];
  return nullptr;
}

QString TFittingsDialog::Message() const { return MessageLine->text(); }

void TFittingsDialog::accept() {
  std::vector<std::string> counts;
  for (const QLineEdit *count : Counts)
    counts.push_back(count->text().toStdString());
  if (!Page.Accept(counts)) {
    MessageLine->setText(Utf8Text(Page.Message));
    return;
  }
  QDialog::accept();
}
