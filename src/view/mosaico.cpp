/*
 * Finds out which pixels QPainter fills for small circles and keeps them as a few rectangles. Each
 * diameter is painted into a scratch image, cut into rectangles by cobrir, then rebuilt from them
 * and compared with the original. The table is filled once, on the first call to circulo, and is
 * only read afterwards. Callers must look at valido before using an entry, and fill contorno
 * before miolo, which lies on top of it.
 */
#include "view/mosaico.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr int margem = 4;
constexpr int maisPecas = 10;  // beyond this many rectangles the ellipse is as quick
const QRgb fundo = qRgb(255, 255, 255);
const QRgb caneta = qRgb(255, 0, 0);
const QRgb pincel = qRgb(0, 0, 255);

// Rectangles that cover exactly the pixels of img for which dentro holds, each row holding
// one run: one rectangle per distinct run, over the rows whose runs contain it.
bool cobrir(const QImage &img, bool (*dentro)(QRgb), std::vector<QRect> &pecas)
{
    // A row without matching pixels keeps {0, -1}, whose end before its start marks it as empty.
    std::vector<std::pair<int, int>> corridas(static_cast<size_t>(img.height()), {0, -1});
    for (int y = 0; y < img.height(); ++y) {
        int x = 0;
        while (x < img.width() && !dentro(img.pixel(x, y)))
            ++x;
        if (x == img.width())
            continue;
        const int inicio = x;
        while (x < img.width() && dentro(img.pixel(x, y)))
            ++x;
        corridas[static_cast<size_t>(y)] = {inicio, x - 1};
        while (x < img.width())
            if (dentro(img.pixel(x++, y)))
                return false;
    }
    // Each run is stretched over all neighbouring rows that contain it, so no rectangle leaves the
    // shape. For rows 1..2, 0..3, 0..3, 1..2, the run 1..2 gives a 2 by 4 rectangle and 0..3 a 4
    // by 2 one; the mirrored rows give the same rectangles again, which are dropped.
    for (const auto &c : corridas) {
        if (c.second < c.first)
            continue;
        int y = 0;
        while (y < img.height()) {
            const auto contem = [&](int linha) {
                const auto &o = corridas[static_cast<size_t>(linha)];
                return o.first <= c.first && o.second >= c.second;
            };
            if (!contem(y)) {
                ++y;
                continue;
            }
            const int topo = y;
            while (y < img.height() && contem(y))
                ++y;
            const QRect r(c.first - margem, topo - margem, c.second - c.first + 1, y - topo);
            if (std::find(pecas.begin(), pecas.end(), r) == pecas.end())
                pecas.push_back(r);
        }
    }
    return true;
}

Mosaico::Pecas medir(int d, bool comCaneta)
{
    const int lado = d + 2 * margem;
    QImage pintado(lado, lado, QImage::Format_RGB32);
    pintado.fill(fundo);
    {
        QPainter p(&pintado);
        // Keeps every pixel one of three exact colours, which the comparisons below depend on.
        p.setRenderHint(QPainter::Antialiasing, false);
        if (comCaneta)
            p.setPen(QPen(QColor(caneta)));
        else
            p.setPen(Qt::NoPen);
        p.setBrush(QColor(pincel));
        p.drawEllipse(QRect(margem, margem, d, d));
    }
    Mosaico::Pecas m;
    // With a pen, contorno covers outline and inside alike. A row in two pieces ends the attempt
    // with valido still false.
    if (!cobrir(pintado, [](QRgb c) { return c != fundo; }, m.contorno) ||
        (comCaneta && !cobrir(pintado, [](QRgb c) { return c == pincel; }, m.miolo)))
        return m;
    QImage refeito(lado, lado, QImage::Format_RGB32);
    refeito.fill(fundo);
    {
        QPainter p(&refeito);
        for (const QRect &r : m.contorno)
            p.fillRect(r.translated(margem, margem), QColor(comCaneta ? caneta : pincel));
        for (const QRect &r : m.miolo)
            p.fillRect(r.translated(margem, margem), QColor(pincel));
    }
    m.valido = refeito == pintado &&
               static_cast<int>(m.contorno.size() + m.miolo.size()) <= maisPecas;
    return m;
}

}  // namespace

Mosaico::Mosaico()
{
    // Index 0 is never measured, so its entries stay invalid.
    for (int d = 1; d <= maiorDiametro; ++d) {
        pecas[0][d] = medir(d, false);
        pecas[1][d] = medir(d, true);
    }
}

const Mosaico &Mosaico::unico()
{
    static const Mosaico m;
    return m;
}

// d indexes the table unchecked, so the caller keeps it within maiorDiametro. The reference stays
// good until the program ends.
const Mosaico::Pecas &Mosaico::circulo(int d, bool comCaneta)
{
    return unico().pecas[comCaneta ? 1 : 0][d];
}
