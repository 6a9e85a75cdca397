#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QTranslator;

namespace platform {

class LangDispatcher;

// The toolkit's own texts (file and print dialogs, standard buttons, the edit menu of
// a text box) in the dispatcher's active language: the toolkit's catalogue for the
// language's locale is installed in the application while that language is active.
// A catalogue that is not installed on the machine leaves the toolkit's own texts.
class ToolkitTranslation : public QObject {
    Q_OBJECT
public:
    // locales[0] is the locale of language 1 ("pt_BR", "es", "en").
    ToolkitTranslation(LangDispatcher *dispatcher, QStringList locales, QObject *parent = nullptr);
    ~ToolkitTranslation() override;

    // The locale whose catalogue is installed now; empty when none is.
    const QString &installedLocale() const { return m_installed; }

private:
    void follow(int language);

    QStringList m_locales;
    std::unique_ptr<QTranslator> m_translator;
    QString m_installed;
};

} // namespace platform
