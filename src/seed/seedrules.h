#pragma once

#include <QByteArray>
#include <QChar>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The rules of the wallet set-up and security dialogs, free of widgets and the node.

// Number of words a fresh mnemonic shows, and of the confirm page's word buttons.
constexpr int kSeedWordCount = 15;

// GenSeed's "lang": 1 exactly for the system locale "zh_CN" (case-sensitive), else 0.
int SeedLanguageNumber(const QString& localeName);

// How the display page lays out its word labels for a language number.
struct SeedRowLayout
{
    QVector<int> labelsPerRow;  // {15} or {8, 7}
    int spacing = 0;            // spacing inside each row
    bool gapEveryThird = false; // a 40x20 spacer after every third label
};
SeedRowLayout SeedRowLayoutFor(int languageNumber);

// Pieces of a mnemonic split at every blank, empty pieces kept (what the display page and the
// confirm page's buttons show).
QStringList SeedPieces(const QString& seed);
// The words the display page shows: the first 15 pieces, or none when there are fewer.
std::optional<QStringList> SeedDisplayWords(const QString& seed);

// The order in which the confirm page puts the words on its buttons: button j gets piece a[j].
// Draws with rand() % 15, rejecting repeats.
QVector<int> SeedShuffleOrder();

// The confirm page's text after a word button was toggled: selecting appends the word and one
// blank; deselecting removes every blank-separated word equal to it, each with the blank that
// follows it.
QString ToggleSeedWord(const QString& text, const QString& word, bool nowSelected);

// A typed or clicked mnemonic as sent to the node: its words joined by single blanks. Any blank
// QChar::isSpace() knows separates words (tabs, line ends, U+3000, U+00A0 ...), and each Chinese
// character is a word by itself, blanks or not; other text keeps its words as typed. The import,
// the confirm page and the mnemonic check all read a mnemonic through this.
QString NormaliseMnemonic(const QString& text);
// Whether a typed mnemonic holds the same words, in the same order, as the stored one, both read
// as NormaliseMnemonic() reads them.
bool MnemonicWordsMatch(const QString& stored, const QString& typed);

enum class NewPassphraseError
{
    None,
    TooShort, // fewer than 8 characters
    Mismatch  // the repeat differs
};
// A new passphrase and its repeat; the length is checked first.
NewPassphraseError CheckNewPassphrase(const QString& passphrase, const QString& repeat);

// The caps-lock reading of a character typed into a passphrase field: true (on) for a
// lower-case letter with Shift or an upper-case one without; false for any other letter;
// none for a character that is not a letter.
std::optional<bool> CapsLockFromTypedChar(QChar c, bool shiftHeld);

// Request parameters, each the params array of its request (one object, members in key order).
QJsonArray GenSeedParams(int languageNumber);
QJsonArray SaveSeedParams(const QString& seed, const QString& passwd);
QJsonArray SeedUnlockParams(const QString& passwd);                        // {"ismineronly":0,"passwd","timeout":0}
QJsonArray WalletUnlockParams(const QString& passwd, bool walletOrTicket); // {"passwd","timeout":0,"walletorticket"}
QJsonArray NewAccountParams(const QString& label);
QJsonArray SetPasswdParams(const QString& oldPass, const QString& newPass);
QJsonArray GetSeedParams(const QString& passwd);

// The mnemonic check's requests in order, for the lock state it found.
enum class SeedCheckStep
{
    Done,
    GetSeed,
    FullUnlock,
    Lock,
    MiningUnlock
};
// The first request of a check.
SeedCheckStep FirstSeedCheckStep(int savedStatus);
// The request that follows the reply to `step` (ok: the node accepted it; a GetSeed counts as
// answered whatever it said). `closing`: the dialog was closed meanwhile, so no mnemonic is
// read any more and only the lock state is restored.
SeedCheckStep NextSeedCheckStep(int savedStatus, SeedCheckStep step, bool ok, bool closing);
