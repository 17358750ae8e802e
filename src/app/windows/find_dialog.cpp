#include "find_dialog.h"

#include "events.h"
#include "hue_find.h"
#include "modal.h"
#include "wrapped_label.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The room a message has: a long name has no spaces to wrap at.
constexpr int MessageLines = 3;

} // namespace

TFindDialog::TFindDialog(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Find hue"));

    PromptLabel = new QLabel(QStringLiteral("Hue number, name or colour"), this);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    TextEdit = new QLineEdit(this);
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    PromptLabel->setBuddy(TextEdit);
    ColourButton = new QPushButton(QStringLiteral("Colour…"), this);
    ColourButton->setObjectName(QStringLiteral("ColourButton"));
    ColourButton->setAutoDefault(false);
    // The message may repeat what was typed, which is only ever text.
    MessageLabel = new TWrappedLabel(MessageLines, this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));

    auto *line = new QHBoxLayout;
    line->addWidget(TextEdit, 1);
    line->addWidget(ColourButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PromptLabel);
    layout->addLayout(line);
    layout->addWidget(MessageLabel);
    layout->addWidget(Buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(TextEdit, &QLineEdit::textChanged, this, &TFindDialog::TextChanged);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TFindDialog::OkClick);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ColourButton, &QPushButton::clicked, this, [this] { CallEventHandler([this] { ColourClick(); }); });
    TextChanged(TextEdit->text());
}

bool TFindDialog::Execute(const QString &text, const QString &message)
{
    TextEdit->setText(text);
    TextEdit->selectAll();
    TextEdit->setFocus();
    ShowMessage(message);
    const TActiveWindowKeeper keeper(parentWidget());
    return exec() == QDialog::Accepted;
}

void TFindDialog::TextChanged(const QString &text)
{
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(!text.trimmed().isEmpty());
    ShowMessage({});
}

void TFindDialog::OkClick()
{
    QString refusal;
    bool asked = false;
    CallEventHandler([&] {
        refusal = OnFind ? OnFind(TextEdit->text()) : QString();
        asked = true;
    });
    if (asked && refusal.isEmpty()) {
        accept();
        return;
    }
    ShowMessage(refusal);
    TextEdit->selectAll();
    TextEdit->setFocus();
}

// Qt's own colour dialog, which can pick a colour from anywhere on the
// screen, starting from the colour in the line, if it holds one.
void TFindDialog::ColourClick()
{
    const THueQuery typed = ParseHueQuery(TextEdit->text());
    QColorDialog dialog(typed.Kind == THueQuery::TKind::Colour ? QColor::fromRgb(typed.Colour) : QColor(Qt::white),
                        this);
    dialog.setObjectName(QStringLiteral("ColourDialog"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TextEdit->setText(dialog.selectedColor().name(QColor::HexRgb).toUpper());
    TextEdit->setFocus();
}

void TFindDialog::ShowMessage(const QString &message)
{
    MessageLabel->setText(message);
}
