#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

namespace platform {

// Module-wide choice of the user-interface language. Languages are numbered from 1;
// every translation component attached to the dispatcher follows its active language.
class LangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LangDispatcher(QObject *parent = nullptr,
                            QStringList languages = {QStringLiteral("Portuguese"),
                                                     QStringLiteral("Spanish"),
                                                     QStringLiteral("English")});

    const QStringList &languages() const { return m_languages; }
    int languageCount() const { return static_cast<int>(m_languages.size()); }
    int activeLanguage() const { return m_active; }

    // A number outside 1..languageCount() selects language 1.
    void setActiveLanguage(int language);

    // The module-wide dispatcher that forms' translation components attach to when
    // they are created; null until the module registers one.
    static void setModuleDispatcher(LangDispatcher *dispatcher);
    static LangDispatcher *moduleDispatcher();
    // Runs `attach` with the module-wide dispatcher now, or once the module registers
    // one (forms made before it), unless `context` is gone by then.
    static void whenModuleDispatcher(QObject *context, std::function<void(LangDispatcher *)> attach);

signals:
    void activeLanguageChanged(int language);

private:
    QStringList m_languages;
    int m_active = 1;
};

} // namespace platform
