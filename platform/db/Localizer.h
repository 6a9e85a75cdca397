#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// Texts of the grid and editor controls in another language, read from an INI file:
// one section per language, in the order of the file, each with name=text lines
// (";" or "#" start a comment). Controls ask Localizer::text(name, builtIn); while no
// localizer is active they keep their built-in texts.
class Localizer : public QObject {
    Q_OBJECT
public:
    explicit Localizer(QObject *parent = nullptr);
    ~Localizer() override;

    // Throws platform::Error when the file cannot be read.
    void loadFromFile(const QString &path);
    QStringList languages() const;
    // Index among the file's languages, counting from 0; -1 for none.
    void setLanguageIndex(int index) { m_language = index; }
    int languageIndex() const { return m_language; }

    // The active localizer is the one controls read; activating another replaces it.
    void setActive(bool active);
    bool isActive() const;
    static Localizer *active();

    QString translate(const QString &name, const QString &builtIn) const;
    static QString text(const QString &name, const QString &builtIn);

private:
    struct Language {
        QString name;
        QHash<QString, QString> texts;
    };
    std::vector<Language> m_languages;
    int m_language = -1;
};

} // namespace platform
