/*
 * Carries the world's size and parameters to the spin boxes when the window is shown, and back
 * when OK is pressed. The way back is a function holding the chosen numbers, run at once or handed
 * to quandoLivre. It sets the world first, then the scroll bars, then writes the configuration
 * file if asked. Without a world set, OK only closes the window.
 */
#include "io/opcoes.h"

#include "io/configuracao.h"
#include "core/mundo.h"

#include <QMessageBox>
#include <QScrollBar>
#include <QShowEvent>

#include <algorithm>
#include <climits>

namespace {

// A spin box given a value beyond its range shows the nearer end of it.
void mostrar(QSpinBox *spin, std::uint32_t valor)
{
    // Cut before the cast: 3000000000 would otherwise turn negative and show the lower end of the
    // range instead of the upper.
    spin->setValue(static_cast<int>(std::min<std::uint32_t>(valor, INT_MAX)));
}

}  // namespace

Opcoes::Opcoes(QWidget *parent, Qt::WindowFlags f) : QWidget(parent, f)
{
    setupUi(this);
    // Done before the window is first shown, since setWindowFlags hides a visible widget.
    setWindowFlags(f & ~Qt::WindowMaximizeButtonHint);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &Opcoes::aceitou);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QWidget::close);
    // The unit agrees with the number: 1 gene, 2 genes, in each language's plural forms.
    const auto genes = [this](int n) {
        const QString sufixo = tr(" genes", nullptr, n);
        if (spinIntensidade->suffix() != sufixo)
            spinIntensidade->setSuffix(sufixo);
    };
    connect(spinIntensidade, &QSpinBox::valueChanged, this, genes);
    // valueChanged tells only of changes, so the starting value needs its own call.
    genes(spinIntensidade->value());
}

void Opcoes::showEvent(QShowEvent *event)
{
    if (mundo) {
        mostrar(spinTeto, mundo->energyceil);
        mostrar(spinGrao, mundo->grainenergy);
        mostrar(spinProbabilidade, mundo->mutationprobability);
        mostrar(spinIntensidade, mundo->mutationintensity);
        mostrar(spinHorizontal, mundo->width);
        mostrar(spinVertical, mundo->height);
    }
    QWidget::showEvent(event);
}

void Opcoes::aceitou()
{
    if (mundo) {
        // The values as they stand when OK is pressed.
        const auto valor = [](const QSpinBox *spin) { return static_cast<std::uint32_t>(spin->value()); };
        const std::uint32_t teto = valor(spinTeto);
        const std::uint32_t grao = valor(spinGrao);
        const std::uint32_t probabilidade = valor(spinProbabilidade);
        const std::uint32_t intensidade = valor(spinIntensidade);
        const std::uint32_t largura = valor(spinHorizontal);
        const std::uint32_t altura = valor(spinVertical);
        const bool padrao = checkPadrao->isChecked();
        // The numbers and padrao are copied, but mundo, hbar and vbar are reached through this, so
        // the window must still exist when the function runs.
        const auto aplicar = [=] {
            mundo->energyceil = teto;
            mundo->grainenergy = grao;
            mundo->mutationprobability = probabilidade;
            mundo->mutationintensity = intensidade;
            mundo->width = largura;
            mundo->height = altura;
            if (hbar)
                hbar->setRange(0, static_cast<int>(mundo->width));
            if (vbar)
                vbar->setRange(0, static_cast<int>(mundo->height));
            QString erro;
            const QString nome = QStringLiteral("zentoka.cfg");
            // Comes after the assignments because gravar takes the values from the world itself.
            if (padrao && !Configuracao::gravar(*mundo, nome, &erro)) {
                // The values still apply; the user only learns that the file was not written.
                auto *aviso = new QMessageBox(QMessageBox::Warning, tr("Options"),
                                              tr("Could not write %1: %2").arg(nome, erro), QMessageBox::Ok);
                // The box has no parent and show() returns at once, so it must delete itself when
                // closed.
                aviso->setAttribute(Qt::WA_DeleteOnClose);
                aviso->show();
            }
        };
        if (quandoLivre)
            quandoLivre(aplicar);
        else
            aplicar();
    }
    // Does not wait for aplicar, which quandoLivre may run later.
    close();
}
