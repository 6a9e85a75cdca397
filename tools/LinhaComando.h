#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>

// Bad usage: a one-line message naming what is wrong; the tool ends with status 2.
class UsoInvalido : public std::runtime_error {
public:
    explicit UsoInvalido(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const noexcept { return m_mensagem; }

private:
    QString m_mensagem;
};

// The options one command accepts: those that take a value and the bare switches.
struct OpcoesAceitas {
    QStringList comValor; // "--empresa", "--data", ...
    QStringList chaves;   // "--json", ...
};

// A command's options as given, checked against what it accepts; the typed readers
// throw UsoInvalido naming the option and the value.
class Opcoes {
public:
    Opcoes(const QString &comando, const QStringList &argumentos, const OpcoesAceitas &aceitas);

    bool contem(const QString &opcao) const { return m_valores.contains(opcao); }
    QString texto(const QString &opcao, const QString &padrao = QString()) const;
    QString obrigatorio(const QString &opcao) const;
    // DD/MM/YYYY, a real calendar day.
    QDate data(const QString &opcao) const;
    // A whole number.
    qint64 inteiro(const QString &opcao) const;
    // One of the accepted values (exact), or padrao when the option is absent.
    QString escolha(const QString &opcao, const QStringList &aceitos, const QString &padrao) const;

private:
    QHash<QString, QString> m_valores; // a switch holds an empty text
};

// A period from one required date option to --ate (the same day when absent),
// refused when its first day is after its last.
struct Periodo {
    QDate inicio;
    QDate fim;
};
Periodo LePeriodo(const Opcoes &opcoes, const QString &opcaoInicio);
