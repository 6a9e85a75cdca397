#pragma once

#include <QString>
#include <QStringList>

#include <exception>

// The two texts of a failure, worked out the same way wherever it is told (the error
// window, the command-line tool).
struct TextosErro {
    QString tecnica; // the raw text with its secrets masked, kept for support
    QString exibida; // what the user reads
};

// The raw text of any exception: a platform error's message, else what().
QString TextoDaExcecao(const std::exception &E);

// A lock held by another session and a lost connection get the module's own wording in
// the active language; any other failure the server's translation (pkg_erro.mensagem_erro on Data_Base) of
// the masked text, or that text itself when the server cannot answer. Both masked.
TextosErro TraduzErro(const std::exception &E);

// The module's wording of a lock another session holds, one text per language: the
// database is busy (the holder may be any session, and need not be at this bulletin).
QStringList TextosBancoOcupado();

// The module's wording of a lost connection (a restarted or stopped server), one text
// per language.
QStringList TextosConexaoPerdida();
