/*
 * Builds the mnemonic display page. The constructor lays out rows of word labels shaped by
 * SeedRowLayoutFor for the system language and posts ID_GenSeed; requestFinished fills the labels
 * from the reply's seed. The regenerate button posts the same request again, and each reply wipes
 * and replaces m_strSeed. Next emits the seed as a temporary UTF-8 buffer; forgetMnemonic and the
 * destructor wipe what is held.
 */
#include "createseedui.h"

#include "ui_createseedui.h"

#include "functionui/basefuntion.h"
#include "functionui/styleconfig.h"
#include "seedrules.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QSpacerItem>

namespace {

// The font size is put between "font: " and the rest: a base size of 10 gives "font: 12pt; ...".
// Style type 1 picks the white-background variant.
QString wordLabelStyle()
{
    const QString rest = CStyleConfig::GetInstance()->GetStyleType() == 1
                             ? QStringLiteral("pt; color: #2241C7; border-radius: 4px; padding-left: 8px; "
                                              "padding-right: 8px; padding-top: 13px;padding-bottom: 13px; "
                                              "background: #ffffff; } ")
                             : QStringLiteral("pt; color: #ffba26; border-radius: 4px; padding-left: 8px; "
                                              "padding-right: 8px; padding-top: 13px;padding-bottom: 13px; "
                                              "background: #202020; } ");
    return QStringLiteral("QLabel { font: ") + QString::number(GetBaseFontSize() + 2) + rest;
}

QSpacerItem* rowSpacer(int width)
{
    // Height 20 with an expanding width, so it soaks up the row's spare room.
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

CreateSeedUi::CreateSeedUi(QWidget* parent) : JsonConnectorWidget(parent), ui(new Ui_CreateSeedUi)
{
    ui->setupUi(this);
    // The form's warning picture, drawn sharp on a scaled screen too, as high as its 20 px row
    // beside the caption: a taller one is cut at the top and bottom.
    ui->label_5->setPixmap(QIcon(QStringLiteral(":/icons/warn")).pixmap(20, 20));
    ui->label_2->setWordWrap(true);
    ui->label_2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->label_3->setWordWrap(true);
    ui->label_3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->WarnLabel->setStyleSheet(QStringLiteral("QLabel{background: transparent; color: #ec5151;}"));

    m_nLang = SeedLanguageNumber(QLocale::system().name());

    const SeedRowLayout rows = SeedRowLayoutFor(m_nLang);
    for (int count : rows.labelsPerRow) {
        auto* row = new QHBoxLayout;
        row->setSpacing(rows.spacing);
        for (int i = 1; i <= count; ++i) {
            AddLabelList(row);
            // With gapEveryThird a spacer follows every third label: a row of 6 gets spacers after
            // labels 3 and 6.
            if (rows.gapEveryThird && i % 3 == 0)
                row->addItem(rowSpacer(40));
        }
        // A trailing spacer keeps the labels packed to the left.
        row->addItem(rowSpacer(20));
        ui->SeedCodeLayout->addItem(row);
    }

    PostJsonMessage(ID_GenSeed, GenSeedParams(m_nLang));
}

CreateSeedUi::~CreateSeedUi()
{
    WipeString(m_strSeed);
    delete ui;
}

void CreateSeedUi::AddLabelList(QHBoxLayout* row)
{
    auto* label = new QLabel(this);
    // The order in m_labels is the order requestFinished fills words in.
    m_labels.append(label);
    label->setText(QStringLiteral(" "));
    label->setObjectName(QStringLiteral("SeedLabel"));
    label->setStyleSheet(wordLabelStyle());
    row->addWidget(label);
}

void CreateSeedUi::on_UpDataBtn_clicked()
{
    PostJsonMessage(ID_GenSeed, GenSeedParams(m_nLang));
}

void CreateSeedUi::on_SeedNextBtn_clicked()
{
    QByteArray utf8 = m_strSeed.toUtf8();
    emit on_NextBtn(utf8.constData());
    // Zeroed as soon as emit returns, which is why the receiver must copy the text before it
    // returns.
    utf8.fill('\0');
}

void CreateSeedUi::requestFinished(const QVariant& result, const QString& /*error*/)
{
    if (GetCurrentId() != ID_GenSeed)
        return;
    // The old seed is wiped before being replaced by the new one.
    WipeString(m_strSeed);
    m_strSeed = result.toMap().value(QStringLiteral("seed")).toString();
    // Only as many labels as there are words are filled, and the other way round; when
    // SeedDisplayWords gives nothing, the labels keep their earlier words.
    if (const auto words = SeedDisplayWords(m_strSeed)) {
        for (int i = 0; i < m_labels.size() && i < words->size(); ++i)
            m_labels.at(i)->setText(words->at(i));
    }
}

void CreateSeedUi::forgetMnemonic()
{
    WipeString(m_strSeed);
    for (QLabel* label : qAsConst(m_labels)) {
        // The label lets go of its text before the copy is wiped, so the buffer they shared is
        // wiped with no other holder left.
        QString word = label->text();
        label->setText(QStringLiteral(" "));
        WipeString(word);
    }
}
