#pragma once

#include <functional>

class QString;
class QWidget;

namespace platform {
class Query;
}

// While alive, every post of the query first runs `valida`, which refuses the post
// by throwing. An editor holds one while it is shown, so that every way of saving
// (tool bar, menu, the close question) checks the input before anything is written;
// the query's own handler runs after it and is given back at the end.
class ValidacaoAntesDeGravar {
public:
    ValidacaoAntesDeGravar(platform::Query &query, std::function<void()> valida);
    ~ValidacaoAntesDeGravar();
    ValidacaoAntesDeGravar(const ValidacaoAntesDeGravar &) = delete;
    ValidacaoAntesDeGravar &operator=(const ValidacaoAntesDeGravar &) = delete;

private:
    platform::Query &m_query;
    std::function<void(platform::Query &)> m_anterior;
};

// Refuses an input: shows `mensagem` in a warning box over `form`, puts the focus
// on `controle` and ends the action quietly.
[[noreturn]] void RecusaEntrada(QWidget *form, QWidget *controle, const QString &mensagem);
