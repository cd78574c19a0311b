/*
 * Puts the newest sample's figures into the statistics window while limiting how often it is
 * redrawn. mostrar and renovar both store the sample in pendente, and exibir takes it out, fills
 * the labels and restarts the timer. While the timer runs, mostrar only replaces what is pending,
 * and the timeout calls exibir for whatever is left there.
 */
#include "stats/exibicaoestatistica.h"

#include "stats/grafico.h"
#include "stats/stat.h"

#include <QCoreApplication>

namespace {

QString real(double valor)
{
    return QString::number(valor, 'g', 15);
}

}  // namespace

ExibicaoEstatistica::ExibicaoEstatistica()
{
    // With a single shot the timer goes idle after a timeout that finds nothing pending, so the
    // next sample is shown at once.
    adiado.setSingleShot(true);
    adiado.setInterval(intervalo);
    QObject::connect(&adiado, &QTimer::timeout, [this] { exibir(); });
}

void ExibicaoEstatistica::mostrar(Stat &s, const Amostra &a)
{
    janela = &s;
    pendente = Mostrado{a.media, a.maximo, a.graosPorBiota()};
    // For samples at 0, 30 and 60 ms, the first is shown at once, the second is replaced by the
    // third, and the third is shown at 100 ms.
    if (!adiado.isActive())
        exibir();
}

void ExibicaoEstatistica::renovar(Stat &s, const Amostra &a)
{
    janela = &s;
    pendente = Mostrado{a.media, a.maximo, a.graosPorBiota()};
    // Skips the timer check, and passes exibiu so that a hidden window is filled only if its
    // labels already hold figures.
    exibir(exibiu);
}

void ExibicaoEstatistica::exibir(bool mesmoOculta)
{
    // janela turns null when the window is destroyed. A sample that cannot be shown yet stays
    // pending.
    if (!pendente || !janela || !(janela->isVisible() || mesmoOculta))
        return;
    const Mostrado a = *pendente;
    // Emptied so that the coming timeout does not show the same sample again.
    pendente.reset();
    adiado.start();
    exibiu = true;
    Stat &s = *janela;
    // In the context these texts have always been translated in.
    const QString wens = QCoreApplication::translate("MundoQT", " wens");
    const QString porCento = QCoreApplication::translate("MundoQT", " %");
    const Amostra::Valores &m = a.media;
    const Amostra::Maximos &x = a.maximo;
    s.labelEnergia->setText(real(m.energy) + wens);
    s.labelSegmentos->setText(real(m.segmentos));
    s.labelCabeca->setText(real(m.headmass));
    s.labelLimiar->setText(real(m.reproductionthreshold) + wens);
    // The value is a fraction: 0.25 is shown as 25 %.
    s.labelDistribuicao->setText(real(static_cast<double>(m.energydistribution) * 100.0) + porCento);
    s.labelGeracao->setText(real(m.generation));
    s.labelIdade->setText(real(m.age));
    s.labelFilhos->setText(real(m.offsprings));
    s.labelEnergia_2->setText(real(x.energy) + wens);
    s.labelSegmentos_2->setText(QString::number(x.segmentos));
    s.labelCabeca_2->setText(QString::number(x.headmass));
    s.labelLimiar_2->setText(QString::number(x.reproductionthreshold) + wens);
    s.labelDistribuicao_2->setText(real(static_cast<double>(x.energydistribution) * 100.0) + porCento);
    s.labelGeracao_2->setText(QString::number(x.generation));
    s.labelIdade_2->setText(QString::number(x.age));
    s.labelFilhos_2->setText(QString::number(x.offsprings));
    s.labelGraosxBiotas->setText(real(a.graosPorBiota));
    // repaint paints before returning, whereas update would only queue the painting.
    s.imgBiotasGraos->repaint();
    s.imgEspecies->repaint();
}
