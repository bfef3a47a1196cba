/*
 * Pure helpers for the mnemonic set-up and security dialogs: splitting and normalising mnemonics,
 * laying out and shuffling the shown words, toggling clicked words into the confirm text, checking
 * new passphrases and caps lock, building the JSON params of node requests, and ordering the
 * mnemonic check's requests. The display and confirm pages split a mnemonic only at ASCII blanks
 * (SeedPieces), while anything sent to or compared for the node goes through wordsOf, which also
 * splits at other Unicode blanks and around Chinese characters. The only state used is the shared
 * rand() state SeedShuffleOrder draws from.
 */
#include "seedrules.h"

#include "functionui/walletstate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

namespace {

// Every request's params is an array holding exactly this one object; QJsonObject keeps members
// sorted by key whatever order the initializer lists them in.
QJsonArray paramsOf(const QJsonObject& object)
{
    return QJsonArray{object};
}

// The words of a typed mnemonic: every blank Unicode knows ends a word, as a Chinese input method
// types U+3000 and a web page's paste brings U+00A0; and each Chinese character is a word of its
// own, since the Chinese word list holds single characters and they are written without blanks.
QStringList wordsOf(const QString& text)
{
    QStringList words;
    QString word;
    const auto endWord = [&words, &word] {
        if (!word.isEmpty())
            words << word;
        word.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        int length = 1;
        uint code = text.at(i).unicode();
        // A character outside the BMP arrives as a surrogate pair; reading it as one code point
        // lets isSpace and script see the real character, while an unpaired surrogate is handled
        // as an ordinary non-blank unit.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        if (QChar::isSpace(code)) {
            endWord();
        } else if (QChar::script(code) == QChar::Script_Han) {
            endWord();
            // A Han character closes any word before it and stands alone: "abc你好 d" gives abc, 你,
            // 好, d.
            words << text.mid(i, length);
        } else {
            word += text.midRef(i, length);
        }
        // Skips the low surrogate already read, so the loop's ++i lands on the next character.
        i += length - 1;
    }
    // Flushes a word that runs to the end of the text without a trailing blank.
    endWord();
    return words;
}

} // namespace

int SeedLanguageNumber(const QString& localeName)
{
    return localeName == QLatin1String("zh_CN") ? 1 : 0;
}

SeedRowLayout SeedRowLayoutFor(int languageNumber)
{
    SeedRowLayout layout;
    if (languageNumber == 1) {
        layout.labelsPerRow = {kSeedWordCount};
        layout.spacing = 1;
        layout.gapEveryThird = true;
    } else {
        // Any language number other than 1 gets two rows of 8 and 7 labels.
        layout.labelsPerRow = {8, 7};
        layout.spacing = 4;
    }
    return layout;
}

QStringList SeedPieces(const QString& seed)
{
    // Two blanks in a row yield an empty piece: "a  b" gives a, "", b, so these pieces can differ
    // from the words wordsOf reads.
    return seed.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

std::optional<QStringList> SeedDisplayWords(const QString& seed)
{
    const QStringList pieces = SeedPieces(seed);
    // A trailing blank adds a 16th, empty piece that mid() cuts off; fewer than 15 pieces means
    // nothing is shown.
    if (pieces.size() < kSeedWordCount)
        return std::nullopt;
    return pieces.mid(0, kSeedWordCount);
}

QVector<int> SeedShuffleOrder()
{
    QVector<int> order;
    order.reserve(kSeedWordCount);
    // The first draw needs no check; every later one is redrawn until it hits an index not yet
    // taken, so the result is a permutation of 0..14, and the last slot may take many draws since
    // only one index is left.
    order.append(std::rand() % kSeedWordCount);
    while (order.size() < kSeedWordCount) {
        int draw = std::rand() % kSeedWordCount;
        while (order.contains(draw))
            draw = std::rand() % kSeedWordCount;
        order.append(draw);
    }
    return order;
}

QString ToggleSeedWord(const QString& text, const QString& word, bool nowSelected)
{
    if (nowSelected)
        return text + word + QLatin1Char(' ');
    // Remove each whole word equal to `word` together with the blank after it; a word that only
    // ends with it stays.
    const QStringList pieces = text.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    QString out;
    // Removing a from "a b a ": the pieces a, b, a, "" give "b ", since the final empty piece gets
    // no blank after it and the text keeps its one trailing blank.
    for (int i = 0; i < pieces.size(); ++i) {
        const bool last = i == pieces.size() - 1;
        // An empty word removes nothing, so empty pieces from double blanks stay in place.
        if (pieces.at(i) == word && !word.isEmpty())
            continue;
        out += pieces.at(i);
        if (!last)
            out += QLatin1Char(' ');
    }
    return out;
}

QString NormaliseMnemonic(const QString& text)
{
    return wordsOf(text).join(QLatin1Char(' '));
}

bool MnemonicWordsMatch(const QString& stored, const QString& typed)
{
    const QStringList words = wordsOf(typed);
    // An empty or all-blank typed text never matches, even against an empty stored mnemonic.
    return !words.isEmpty() && words == wordsOf(stored);
}

NewPassphraseError CheckNewPassphrase(const QString& passphrase, const QString& repeat)
{
    // size() counts UTF-16 units, so a character outside the BMP counts as two toward the 8.
    if (passphrase.size() < 8)
        return NewPassphraseError::TooShort;
    if (passphrase != repeat)
        return NewPassphraseError::Mismatch;
    return NewPassphraseError::None;
}

std::optional<bool> CapsLockFromTypedChar(QChar c, bool shiftHeld)
{
    if (!c.isLetter())
        return std::nullopt;
    // ASCII is tested directly besides the Unicode case test; letters with no case, such as
    // Chinese characters, are neither lower nor upper and read false.
    const bool lower = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isLower();
    const bool upper = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c.isUpper();
    if ((shiftHeld && lower) || (!shiftHeld && upper))
        return true;
    return false;
}

QJsonArray GenSeedParams(int languageNumber)
{
    return paramsOf({{QStringLiteral("lang"), languageNumber}});
}

QJsonArray SaveSeedParams(const QString& seed, const QString& passwd)
{
    return paramsOf({{QStringLiteral("seed"), seed}, {QStringLiteral("passwd"), passwd}});
}

QJsonArray SeedUnlockParams(const QString& passwd)
{
    return paramsOf(
        {{QStringLiteral("passwd"), passwd}, {QStringLiteral("timeout"), 0}, {QStringLiteral("ismineronly"), 0}});
}

QJsonArray WalletUnlockParams(const QString& passwd, bool walletOrTicket)
{
    return paramsOf({{QStringLiteral("passwd"), passwd},
                     {QStringLiteral("timeout"), 0},
                     {QStringLiteral("walletorticket"), walletOrTicket}});
}

QJsonArray NewAccountParams(const QString& label)
{
    return paramsOf({{QStringLiteral("label"), label}});
}

QJsonArray SetPasswdParams(const QString& oldPass, const QString& newPass)
{
    return paramsOf({{QStringLiteral("oldPass"), oldPass}, {QStringLiteral("newPass"), newPass}});
}

QJsonArray GetSeedParams(const QString& passwd)
{
    return paramsOf({{QStringLiteral("passwd"), passwd}});
}

SeedCheckStep FirstSeedCheckStep(int savedStatus)
{
    // An already unlocked wallet can read the mnemonic at once; any other saved state needs a full
    // unlock first.
    return savedStatus == Unlocked ? SeedCheckStep::GetSeed : SeedCheckStep::FullUnlock;
}

SeedCheckStep NextSeedCheckStep(int savedStatus, SeedCheckStep step, bool ok, bool closing)
{
    // Traced for UnlockedForMining: FullUnlock, GetSeed, Lock, then MiningUnlock if the lock was
    // accepted; for any other non-Unlocked state the chain ends after Lock; for Unlocked it is
    // GetSeed alone, leaving the wallet as it was.
    switch (step) {
    case SeedCheckStep::FullUnlock:
        if (!ok)
            return SeedCheckStep::Done;
        // Closing after an accepted unlock skips reading the mnemonic and goes straight to
        // restoring the lock.
        return closing ? SeedCheckStep::Lock : SeedCheckStep::GetSeed;
    case SeedCheckStep::GetSeed:
        return savedStatus == Unlocked ? SeedCheckStep::Done : SeedCheckStep::Lock;
    case SeedCheckStep::Lock:
        return ok && savedStatus == UnlockedForMining ? SeedCheckStep::MiningUnlock : SeedCheckStep::Done;
    case SeedCheckStep::MiningUnlock:
    case SeedCheckStep::Done:
        break;
    }
    return SeedCheckStep::Done;
}
