#pragma once

#include "tests/bulletin/support/JanelasModais.h"

#include <QDate>

#include <memory>

class QAbstractButton;
class TF_BoletimAbate;

// The bulletin browser as the module shows it, and the windows its own actions open
// (JanelasModais). Needs the module's connection (Data_Base) with a current company.
class NavegadorTeste {
public:
    NavegadorTeste();
    ~NavegadorTeste();
    NavegadorTeste(const NavegadorTeste &) = delete;
    NavegadorTeste &operator=(const NavegadorTeste &) = delete;

    TF_BoletimAbate &form() const { return *m_form; }

    // Lists the bulletins of the days from `de` to `ate` and makes current the one
    // whose `campo` holds `valor`, as a click on its row does.
    void escolhe(const QDate &de, const QDate &ate, const QString &campo, double valor);

    template<typename T>
    void naJanela(std::function<void(T &)> acao, bool primeira = false)
    {
        m_janelas.naJanela<T>(std::move(acao), primeira);
    }

    // Clicks one of the browser's buttons, which opens the window queued first (and
    // those queued after it); false when a queued window did not open.
    [[nodiscard]] bool clica(QAbstractButton *botao);

    // Queues `acao` for the window of class T and clicks `botao`, which opens it.
    template<typename T>
    [[nodiscard]] bool abre(QAbstractButton *botao, std::function<void(T &)> acao)
    {
        naJanela<T>(std::move(acao));
        return clica(botao);
    }

private:
    JanelasModais m_janelas;
    std::unique_ptr<TF_BoletimAbate> m_form;
};
