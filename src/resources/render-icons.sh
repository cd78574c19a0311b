#!/bin/sh
# Renders the SVG drawings in svg/ into the PNG pictures that zentoka.qrc embeds, each at the
# exact pixel size the program expects. The PNGs are committed, so the build never runs this;
# run it by hand after editing a drawing (needs rsvg-convert, Debian package librsvg2-bin).
set -eu
cd "$(dirname "$0")"

# file  width  height  folder
pictures="
main-icon 96 80 icons
reiniciar 96 80 buttons
opcoes 96 80 buttons
sair 105 80 buttons
ajuda 96 80 buttons
mutacao 96 80 buttons
adicionar 96 80 buttons
abrir 96 80 buttons
salvar 80 66 buttons
matar 96 80 buttons
nova-parede 80 78 buttons
excluir-parede 80 78 buttons
add_grao 80 80 buttons
sub_grao 80 80 buttons
estatisticas 132 80 buttons
arvore 96 80 buttons
evolucao 132 80 buttons
pause 96 80 buttons
mais_velho 96 104 buttons
mais_energia 106 89 buttons
mais_filhos 99 81 buttons
fixar 86 64 buttons
auto_selecionar 54 87 buttons
limpar 96 80 buttons
abrirsimulacao 95 95 buttons
salvarsimulacao 95 95 buttons
velocidade_normal 96 80 buttons
velocidade_rapida 96 80 buttons
velocidade_maxima 96 80 buttons
passo 96 80 buttons
familia 96 80 buttons
"

mkdir -p icons buttons
echo "$pictures" | while read -r name w h dir; do
  [ -n "$name" ] || continue
  rsvg-convert --width "$w" --height "$h" --format png --output "$dir/$name.png" "svg/$name.svg"
done

# The application icon a desktop shows next to the program's name.
rsvg-convert --width 128 --height 128 --format png \
  --output zentoka-128.png svg/zentoka.svg
