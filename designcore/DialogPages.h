#pragma once

#include <optional>
#include <string>
#include <vector>

#include "PipeRun.h"

class TDesignDocument;

// The design window's dialogs as pages a skin draws: title, captions, lines
// with their texts, and what OK does. OK hands the texts to the document as
// one edit; a refusal keeps the dialog open with the reason in Message.

// The fittings of one section: a count per kind beside the K it has at the
// section's size in this run.
class TFittingsPage {
public:
  TFittingsPage(TDesignDocument &document, std::size_t row);

  struct TLine {
    TFittingKind Kind;
    std::string Caption; // "koleno 90°"
    std::string Count;   // as typed, "0" for none
    std::string K;       // at the section's size
    bool IsReplaced;     // the run's own K, in another colour
  };

  std::string Title;                // "Tvarovky úseku stoupačka"
  std::vector<std::string> Headers; // "tvarovka", "počet", "K při 1 1/2 \""
  std::string ReplacedToolTip;      // beside a replaced K
  std::vector<TLine> Lines;
  std::string Message;

  // OK with the counts as typed, one per line.
  bool Accept(const std::vector<std::string> &counts);

private:
  TDesignDocument &Document;
  std::size_t Row;
};

// The outlets at one section's end: a count per kind the run offers, beside
// the kind's q.
class TOutletsPage {
public:
  TOutletsPage(TDesignDocument &document, std::size_t row);

  struct TLine {
    std::string Kind;    // as run files name it
    std::string Caption; // "umyvadlo"
    std::string Count;   // blank for none
    std::string FlowRate;
  };

  std::string Title;
  std::vector<std::string> Headers;
  std::vector<TLine> Lines;
  // Why no line is offered: the method has no built-in kinds; empty else.
  std::string Empty;
  std::string Message;

  bool Accept(const std::vector<std::string> &counts);

private:
  TDesignDocument &Document;
  std::size_t Row;
};

// The run's own outlet kinds, one a line; OK takes them all, names and
// values without the blanks around them, a line without a name left out.
class TOutletKindsPage {
public:
  explicit TOutletKindsPage(TDesignDocument &document);

  struct TLine {
    std::string Name, FlowRate, LeastPressure, Simultaneity;
    bool IsContinuous = false;
  };

  std::string Title;
  std::vector<std::string> Headers; // the last one a check box's
  std::string Note;
  std::string AddLineText; // the button that adds a line
  std::vector<TLine> Lines;
  std::string Message;

  bool Accept(const std::vector<TLine> &lines);

private:
  TDesignDocument &Document;
};

// The run's fitting coefficients: the built-in K = f_T × L/D of each kind at
// each size, and the run's own K that replaces it at every size.
class TFittingKPage {
public:
  explicit TFittingKPage(TDesignDocument &document);

  struct TLine {
    TFittingKind Kind;
    std::string Caption;
    std::string LengthRatio;
    std::vector<std::string> BuiltIn; // per catalogue size
    std::string Replacement;          // typed; blank for the built-in one
  };

  std::string Title;
  std::vector<std::string> Headers; // "L/D", the sizes, "K trasy"
  std::string Note;
  std::vector<TLine> Lines;
  std::string Message;

  bool Accept(const std::vector<std::string> &replacements);

private:
  TDesignDocument &Document;
};
