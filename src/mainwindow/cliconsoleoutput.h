#pragma once

#include <QString>
#include <QStringList>

// What stands in the echo and in the output for a hidden text.
inline const QString kConsoleMask = QStringLiteral("***");

// The client's output with each hidden text replaced by "***" where it stands whole: not next to
// a letter, digit or "_", nor to a ".", "," or "-" that joins it to one. So a hash, an address, a
// number (1.5, 1,000) or a longer word ("tickets", "ticket_x", "ticket-count") keeps a hidden "1"
// or "ticket" inside it, while "ticket" standing alone, quoted or before a full stop is replaced.
// The text is taken literally, punctuation included; at each place the longest one is replaced.
// Takes time in proportion to the text and the hidden texts' length.
QString MaskHiddenWords(const QString& text, const QStringList& hidden);
