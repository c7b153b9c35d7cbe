#pragma once

#include "ui/DialogContext.h"

#include <QDialog>
#include <QIcon>
#include <QUrl>
#include <functional>

class LanguageEngine;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The language dialog: picks the interface language from the files found at
// start-up, shows who translated it, and on a new choice stores it and restarts the
// program, since the language is loaded only at start. Not modal.
class TTranslateForm : public QDialog {
    Q_OBJECT
public:
    struct Services : DialogContext {
        const LanguageEngine *language = nullptr;
        QIcon icon;
        // Stores the chosen file name; throws TolvaneError when it cannot.
        std::function<void(const QString &fileName)> setLanguageFile;
        // Starts the new copy and ends this one; throws TolvaneError when it cannot.
        std::function<void()> restart;
    };

    explicit TTranslateForm(Services services, QWidget *parent = nullptr);
    ~TTranslateForm() override;

    void ComboBox1Change();
    void BitBtn1Click(); // OK
    void Label3Click();  // Contribute Translation

    // The selected language when the dialog was made (its file's name without
    // ".lang.txt", whatever name the list shows for it).
    const QString &LanguageAtOpen() const { return m_languageAtOpen; }
    // The selected language, named as LanguageAtOpen is.
    QString chosenLanguage() const;

    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString translated(const QString &text) const;
    void applyChoice(const QString &chosen);

    Services m_services;
    QString m_languageAtOpen;
};
