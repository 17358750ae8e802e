#include "find_dialog.h"

#include "events.h"
#include "modal.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Find hue"));

    PromptLabel = new QLabel(QStringLiteral("Hue number or name"), this);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    TextEdit = new QLineEdit(this);
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    PromptLabel->setBuddy(TextEdit);
    // The message may repeat what was typed, which is only ever text.
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setTextFormat(Qt::PlainText);
    MessageLabel->setWordWrap(true);
    MessageLabel->hide();
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PromptLabel);
    layout->addWidget(TextEdit);
    layout->addWidget(MessageLabel);
    layout->addWidget(Buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(TextEdit, &QLineEdit::textChanged, this, &TFindDialog::TextChanged);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TFindDialog::OkClick);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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

void TFindDialog::ShowMessage(const QString &message)
{
    MessageLabel->setText(message);
    MessageLabel->setVisible(!message.isEmpty());
}
