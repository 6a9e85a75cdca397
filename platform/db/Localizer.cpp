/*
 * Reads translated texts from an INI file and serves them by name, falling back to the caller's
 * built-in text. One static pointer, shared by all instances, names the active localizer; the
 * static text() goes through it to translate(), which searches the language chosen by index.
 */
#include "platform/db/Localizer.h"

#include "platform/core/Errors.h"

#include <QFile>

namespace platform {

namespace {

Localizer *&current()
{
    static Localizer *active = nullptr;
    return active;
}

} // namespace

Localizer::Localizer(QObject *parent) : QObject(parent)
{
}

Localizer::~Localizer()
{
    // Clears the shared pointer only if it names this object, so text() never reaches a destroyed
    // localizer and another active one stays in place.
    setActive(false);
}

void Localizer::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("Cannot read the translation file %1").arg(path));
    // Sections are gathered in a local list, so a file that cannot be opened leaves the loaded
    // languages unchanged.
    std::vector<Language> languages;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages.push_back(Language{line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without "=", with an empty name, or ahead of the first section.
        if (eq <= 0 || languages.empty())
            continue;
        // Only the first "=" splits: "A = x=y" stores "x=y" under "A". A repeated name in a
        // section keeps its last text.
        languages.back().texts.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    m_languages = std::move(languages);
}

QStringList Localizer::languages() const
{
    QStringList out;
    for (const Language &l : m_languages)
        out += l.name;
    return out;
}

void Localizer::setActive(bool active)
{
    if (active)
        current() = this;
    else if (current() == this)
        current() = nullptr;
}

bool Localizer::isActive() const
{
    return current() == this;
}

Localizer *Localizer::active()
{
    return current();
}

QString Localizer::translate(const QString &name, const QString &builtIn) const
{
    // The index is checked at each lookup, not when set, so it may be chosen before loading.
    if (m_language < 0 || m_language >= int(m_languages.size()))
        return builtIn;
    return m_languages[size_t(m_language)].texts.value(name, builtIn);
}

QString Localizer::text(const QString &name, const QString &builtIn)
{
    const Localizer *l = current();
    return l ? l->translate(name, builtIn) : builtIn;
}

} // namespace platform
