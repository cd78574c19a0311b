<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Ajuda</name>
    <message>
        <location filename="../src/app/ajuda.ui" line="14"/>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <location filename="../src/app/ajuda.ui" line="39"/>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;DejaVu Sans&apos;; font-size:10pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;	&lt;span style=&quot; font-size:20pt; font-weight:600;&quot;&gt;Zentoka&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;	&lt;span style=&quot; font-weight:600;&quot;&gt;An artificial life experiment&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;Written by the Zentoka developers.&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;What is life? Biologists, chemists and philosophers still argue over the answer. Zentoka does not try to settle the question; its aim is smaller and easier to check: to show that evolution by natural selection can be reproduced inside a computer and watched while it happens, as far as the power of the machine allows.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;In nature evolution is far too slow to be seen. Here it is quick for two reasons. The creatures, which we call biots, carry a very simple genome, so a single mutation can change a great deal of a biot&apos;s body or behaviour; and they live short lives, so one generation follows another within minutes.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;A biot is a virtual creature with a single purpose: to reproduce. Nothing else matters to it. Time works against it, because the older a biot grows, the more energy it burns just to stay alive, until at last it dies.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Energy is the only measure of a biot&apos;s health. When its energy falls below zero the biot dies. When its energy rises above its reproduction threshold, a value written in its genes, it gives birth on its own, without a mate, and passes on to the offspring a share of its energy that is also decided by its genes.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;To gain energy a biot has to chase and eat food: the small blue grains scattered over the world. Grains are scarce, they appear at random places and there are usually fewer of them than there are biots, so the biots have to compete for every one.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Moving is not free: every stroke of a limb costs energy. Of the endless body shapes and strokes a biot can have, only a few let it swim well enough to collect the energy it needs before it can reproduce.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;At every birth each gene of the offspring has a small chance of changing at random: the stroke of a limb, the size of the head, the number of limbs and so on. Most mutants are worse off than their parents and soon disappear; a very few turn out better, and they found new populations that outdo the old ones.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Over many generations you can watch the biots become faster, more efficient and better suited to their world. You can save the genes of a biot to a file and load them into another simulation, build walls that keep populations apart, and watch rival strains fight over a territory.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;There is plenty to study and to try: how evolution unfolds under different world parameters, which of two saved genomes wins a contest, what happens when you clone, mutate or kill biots, and which wall layouts work best as breeding farms for new strains.&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;DejaVu Sans&apos;; font-size:10pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;	&lt;span style=&quot; font-size:20pt; font-weight:600;&quot;&gt;Zentoka&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;	&lt;span style=&quot; font-weight:600;&quot;&gt;Um experimento de vida artificial&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;Escrito pelos desenvolvedores do Zentoka.&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;&lt;br /&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px; font-family:&apos;Sans Serif&apos;; font-size:9pt;&quot;&gt;O que é a vida? Biólogos, químicos e filósofos ainda discutem a resposta. O Zentoka não tenta resolver a questão; seu objetivo é mais modesto e mais fácil de verificar: mostrar que a evolução por seleção natural pode ser reproduzida dentro de um computador e observada enquanto acontece, até onde o poder da máquina permite.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Na natureza, a evolução é lenta demais para ser vista. Aqui ela é rápida por dois motivos. As criaturas, que chamamos de biotas, carregam um genoma muito simples, de modo que uma única mutação pode mudar bastante o corpo ou o comportamento de um biota; e elas vivem pouco, de modo que uma geração sucede a outra em poucos minutos.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Um biota é uma criatura virtual com um único propósito: reproduzir-se. Nada mais lhe importa. O tempo joga contra ele, pois quanto mais velho fica um biota, mais energia ele gasta só para se manter vivo, até que finalmente morre.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;A energia é a única medida da saúde de um biota. Quando sua energia fica abaixo de zero, o biota morre. Quando sua energia passa do seu limiar de reprodução, um valor escrito em seus genes, ele dá à luz sozinho, sem parceiro, e passa ao filho uma parte da sua energia que também é definida por seus genes.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Para ganhar energia, um biota precisa perseguir e comer alimento: os pequenos grãos azuis espalhados pelo mundo. Os grãos são escassos, surgem em lugares aleatórios e em geral são menos numerosos que os biotas, por isso os biotas precisam disputar cada um deles.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Mover-se tem um preço: cada braçada de um membro custa energia. Entre as infinitas formas de corpo e de braçada que um biota pode ter, só algumas permitem que ele nade bem o bastante para juntar a energia de que precisa antes de poder se reproduzir.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;A cada nascimento, cada gene do filho tem uma pequena chance de mudar ao acaso: a braçada de um membro, o tamanho da cabeça, o número de membros e assim por diante. A maioria dos mutantes se sai pior que os pais e logo desaparece; pouquíssimos se saem melhor, e eles fundam novas populações que superam as antigas.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Ao longo de muitas gerações, você pode ver os biotas ficarem mais rápidos, mais eficientes e mais adaptados ao seu mundo. Você pode salvar os genes de um biota em um arquivo e carregá-los em outra simulação, construir paredes que mantêm as populações separadas e assistir a linhagens rivais disputando um território.&lt;/p&gt;
&lt;p style=&quot; margin-top:12px; margin-bottom:12px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;Há muito para estudar e experimentar: como a evolução se desenrola com diferentes parâmetros do mundo, qual de dois genomas salvos vence uma disputa, o que acontece quando você clona, muta ou mata biotas, e quais arranjos de paredes funcionam melhor como criadouros de novas linhagens.&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <location filename="../src/app/ajuda.ui" line="93"/>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
</context>
<context>
    <name>ArquivoSeguro</name>
    <message>
        <location filename="../src/io/arquivoseguro.cpp" line="405"/>
        <source>no program is reading from this pipe</source>
        <translation>nenhum programa está lendo deste pipe</translation>
    </message>
</context>
<context>
    <name>BarraLinhaDoTempo</name>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="36"/>
        <source>Timeline</source>
        <translation>Linha do tempo</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="45"/>
        <source>&amp;Keep moments</source>
        <translation>&amp;Guardar momentos</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="48"/>
        <source>Keep moments of the run in memory, to go back to</source>
        <translation>Guardar momentos da execução na memória, para voltar a eles</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="53"/>
        <source>every </source>
        <translation>a cada </translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="54"/>
        <source> cycles</source>
        <translation> ciclos</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="62"/>
        <source>up to </source>
        <translation>até </translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="63"/>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="73"/>
        <source>Go back to a cycle of the run</source>
        <translation>Voltar a um ciclo da execução</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="85"/>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="90"/>
        <source>Export this &amp;moment...</source>
        <translation>Exportar este &amp;momento...</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="92"/>
        <source>F&amp;ork with a new seed...</source>
        <translation>&amp;Bifurcar com nova semente...</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="103"/>
        <source>Go to cycle %1</source>
        <translation>Ir ao ciclo %1</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="192"/>
        <source>Cycle %1</source>
        <translation>Ciclo %1</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="204"/>
        <source>Cycle %1 of %2 · moments kept: %3 (%4 MB)</source>
        <translation>Ciclo %1 de %2 · momentos guardados: %3 (%4 MB)</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="210"/>
        <source> · seed %1</source>
        <translation> · semente %1</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="238"/>
        <source>Running forward to cycle %1...</source>
        <translation>Avançando até o ciclo %1...</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="258"/>
        <source>Export This Moment</source>
        <translation>Exportar este momento</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="260"/>
        <source>Checkpoint</source>
        <translation>Ponto de retomada</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="281"/>
        <source>Fork with a New Seed</source>
        <translation>Bifurcar com nova semente</translation>
    </message>
    <message>
        <location filename="../src/app/barralinhadotempo.cpp" line="282"/>
        <source>The run goes on from this moment with the random generator seeded with:</source>
        <translation>A execução segue deste momento com o gerador aleatório semeado com:</translation>
    </message>
</context>
<context>
    <name>GraficosEvolucao</name>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="116"/>
        <source>Clades&apos; shares of the population</source>
        <translation>Participação dos clados na população</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="118"/>
        <source>Head mass</source>
        <translation>Massa da cabeça</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="120"/>
        <source>Number of limbs</source>
        <translation>Número de membros</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="122"/>
        <source>Reproduction threshold</source>
        <translation>Limiar de reprodução</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="124"/>
        <source>Energy distribution</source>
        <translation>Distribuição de energia</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="126"/>
        <source>Phylogenetic diversity (cycles)</source>
        <translation>Diversidade filogenética (ciclos)</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="129"/>
        <source>Age of the most recent common ancestor</source>
        <translation>Idade do ancestral comum mais recente</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="132"/>
        <source>Genotypes</source>
        <translation>Genótipos</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="260"/>
        <source>Cycle %1: </source>
        <translation>Ciclo %1: </translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="263"/>
        <location filename="../src/view/pinturaevolucao.cpp" line="279"/>
        <source>no biots</source>
        <translation>nenhum biota</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="267"/>
        <source>biot %1&apos;s clade %2</source>
        <translation>clado do biota %1 %2</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="271"/>
        <source>others %1</source>
        <translation>outros %1</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="277"/>
        <source>none</source>
        <translation>nenhum</translation>
    </message>
    <message>
        <location filename="../src/view/pinturaevolucao.cpp" line="280"/>
        <source>median %1, quartiles %2 to %3</source>
        <translation>mediana %1, quartis de %2 a %3</translation>
    </message>
</context>
<context>
    <name>Info</name>
    <message>
        <location filename="../src/app/info.ui" line="20"/>
        <source>Information</source>
        <translation>Informações</translation>
    </message>
    <message>
        <location filename="../src/app/info.ui" line="62"/>
        <source>Reproduction Threshold:</source>
        <translation>Limiar de reprodução:</translation>
    </message>
    <message>
        <location filename="../src/app/info.ui" line="82"/>
        <location filename="../src/app/info.ui" line="128"/>
        <location filename="../src/app/info.ui" line="174"/>
        <location filename="../src/app/info.ui" line="220"/>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <location filename="../src/app/info.ui" line="108"/>
        <source>Energy distribution:</source>
        <translation>Distribuição de energia:</translation>
    </message>
    <message>
        <location filename="../src/app/info.ui" line="154"/>
        <source>Reproduction angle:</source>
        <translation>Ângulo de reprodução:</translation>
    </message>
    <message>
        <location filename="../src/app/info.ui" line="200"/>
        <source>Coliding angle:</source>
        <translation>Ângulo de colisão:</translation>
    </message>
    <message>
        <location filename="../src/app/info.ui" line="272"/>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <location filename="../src/app/info.cpp" line="36"/>
        <source> wens</source>
        <translation> wens</translation>
    </message>
    <message>
        <location filename="../src/app/info.cpp" line="38"/>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <location filename="../src/app/info.cpp" line="40"/>
        <location filename="../src/app/info.cpp" line="43"/>
        <source>degrees</source>
        <translation>graus</translation>
    </message>
</context>
<context>
    <name>JanelaArvore</name>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="32"/>
        <source>Could not save %1:
%2</source>
        <translation>Não foi possível salvar %1:
%2</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="34"/>
        <source>the picture could not be encoded</source>
        <translation>não foi possível codificar a imagem</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="48"/>
        <source>Tree of the living</source>
        <translation>Árvore dos vivos</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="51"/>
        <source>&amp;Fit</source>
        <translation>&amp;Ajustar</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="53"/>
        <source>Show the whole tree, and keep it whole as it grows</source>
        <translation>Mostrar a árvore inteira, e mantê-la inteira enquanto cresce</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="55"/>
        <source>Save &amp;picture...</source>
        <translation>Salvar &amp;imagem...</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="57"/>
        <source>Save S&amp;VG...</source>
        <translation>Salvar S&amp;VG...</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="59"/>
        <source>Save &amp;tree as CSV...</source>
        <translation>Salvar á&amp;rvore em CSV...</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="61"/>
        <source>Save tree as &amp;Newick...</source>
        <translation>Salvar árvore em &amp;Newick...</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="65"/>
        <source>Wheel: zoom (Ctrl: time only, Shift: rows only). Drag: scroll. Click a living biot to select it, an ancestor to light up its living descendants.</source>
        <translation>Roda: zoom (Ctrl: só o tempo, Shift: só as linhas). Arrastar: rolar. Clique num biota vivo para selecioná-lo, num ancestral para destacar seus descendentes vivos.</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="142"/>
        <location filename="../src/view/janelaarvore.cpp" line="162"/>
        <source>Save Picture of the Tree</source>
        <translation>Salvar imagem da árvore</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="142"/>
        <source>Picture</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="162"/>
        <source>SVG picture</source>
        <translation>Imagem SVG</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="168"/>
        <location filename="../src/view/janelaarvore.cpp" line="180"/>
        <source>Save Tree</source>
        <translation>Salvar árvore</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="169"/>
        <source>Phylogeny</source>
        <translation>Filogenia</translation>
    </message>
    <message>
        <location filename="../src/view/janelaarvore.cpp" line="182"/>
        <source>Newick tree</source>
        <translation>Árvore Newick</translation>
    </message>
</context>
<context>
    <name>JanelaEvolucao</name>
    <message>
        <location filename="../src/view/janelaevolucao.cpp" line="111"/>
        <location filename="../src/view/janelaevolucao.cpp" line="261"/>
        <source>Evolution</source>
        <translation>Evolução</translation>
    </message>
    <message>
        <location filename="../src/view/janelaevolucao.cpp" line="114"/>
        <source>&amp;Whole run</source>
        <translation>&amp;Toda a execução</translation>
    </message>
    <message>
        <location filename="../src/view/janelaevolucao.cpp" line="117"/>
        <source>Save &amp;graphs as CSV...</source>
        <translation>Salvar &amp;gráficos em CSV...</translation>
    </message>
    <message>
        <location filename="../src/view/janelaevolucao.cpp" line="119"/>
        <source>Save &amp;picture...</source>
        <translation>Salvar &amp;imagem...</translation>
    </message>
    <message>
        <location filename="../src/view/janelaevolucao.cpp" line="135"/>
        <source>Sampled with the statistics. Wheel: zoom the time; the bar below moves it.</source>
        <translation>Amostrado com as estatísticas. Roda: zoom do tempo; a barra abaixo o move.</translation>
    </message>
    <message>
        <location filename="../src/view/janelaevolucao.cpp" line="259"/>
        <source>Save Evolution Graphs</source>
        <translation>Salvar gráficos de evolução</translation>
    </message>
    <message>
        <location filename="../src/view/janelaevolucao.cpp" line="273"/>
        <source>Save Picture of the Graphs</source>
        <translation>Salvar imagem dos gráficos</translation>
    </message>
    <message>
        <location filename="../src/view/janelaevolucao.cpp" line="275"/>
        <source>Picture</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <location filename="../src/view/janelaevolucao.cpp" line="279"/>
        <source>Could not save %1:
%2</source>
        <translation>Não foi possível salvar %1:
%2</translation>
    </message>
    <message>
        <location filename="../src/view/janelaevolucao.cpp" line="281"/>
        <source>the picture could not be encoded</source>
        <translation>não foi possível codificar a imagem</translation>
    </message>
</context>
<context>
    <name>Legenda</name>
    <message>
        <location filename="../src/view/legenda.cpp" line="40"/>
        <source>Clades: founder, living</source>
        <translation>Clados: fundador, vivos</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/view/legenda.cpp" line="44"/>
        <source>%1, born at cycle %2: %n living</source>
        <translation>
            <numerusform>%1, nascido no ciclo %2: %n vivo</numerusform>
            <numerusform>%1, nascido no ciclo %2: %n vivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/view/legenda.cpp" line="50"/>
        <source>The rest: %n living</source>
        <translation>
            <numerusform>O resto: %n vivo</numerusform>
            <numerusform>O resto: %n vivos</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/view/legenda.cpp" line="57"/>
        <source>No living creature</source>
        <translation>Nenhuma criatura viva</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/app/mainwindow.ui" line="14"/>
        <source>Zentoka</source>
        <translation>Zentoka</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="77"/>
        <source>&amp;Find</source>
        <translation>&amp;Encontrar</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="90"/>
        <source>&amp;Main Menu</source>
        <translation>&amp;Menu principal</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="94"/>
        <source>&amp;Walls</source>
        <translation>Pare&amp;des</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="128"/>
        <source>&amp;Reset</source>
        <translation>&amp;Reiniciar</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="137"/>
        <source>&amp;Options</source>
        <translation>&amp;Opções</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="146"/>
        <source>&amp;Exit</source>
        <translation>Sa&amp;ir</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="155"/>
        <source>&amp;Help</source>
        <translation>A&amp;juda</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="164"/>
        <source>&amp;Mutate</source>
        <translation>&amp;Mutar</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="173"/>
        <source>&amp;New Biot</source>
        <translation>&amp;Novo biota</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="182"/>
        <source>&amp;Load Biot</source>
        <translation>&amp;Carregar biota</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="191"/>
        <source>&amp;Save Biot</source>
        <translation>&amp;Salvar biota</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="200"/>
        <source>&amp;Kill</source>
        <translation>Ma&amp;tar</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="209"/>
        <source>New &amp;Wall</source>
        <translation>Nova &amp;parede</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="218"/>
        <source>&amp;Remove Wall</source>
        <translation>&amp;Remover parede</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="227"/>
        <source>Add &amp;Grain</source>
        <translation>Adicionar &amp;grão</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="236"/>
        <source>Remove &amp;Grain</source>
        <translation>Remover &amp;grão</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="245"/>
        <source>&amp;Estatistics</source>
        <translation>&amp;Estatísticas</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="257"/>
        <source>&amp;Pause</source>
        <translation>&amp;Pausar</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="266"/>
        <source>&amp;Info</source>
        <translation>&amp;Informações</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="275"/>
        <source>&amp;Older</source>
        <translation>Mais &amp;velho</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="284"/>
        <source>Most &amp;Energy</source>
        <translation>Mais &amp;energia</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="293"/>
        <source>Younger &amp;Generation</source>
        <translation>Geração mais &amp;nova</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="302"/>
        <source>Oldest &amp;Generation</source>
        <translation>Geração mais an&amp;tiga</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="311"/>
        <source>Most &amp;Offsprings</source>
        <translation>Mais &amp;filhos</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="323"/>
        <source>&amp;Track selected</source>
        <translation>&amp;Seguir o selecionado</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="335"/>
        <source>&amp;Auto select</source>
        <translation>Seleção &amp;automática</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="344"/>
        <source>&amp;Clean</source>
        <translation>&amp;Limpar</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="353"/>
        <source>&amp;Open Simulation</source>
        <translation>&amp;Abrir simulação</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.ui" line="362"/>
        <source>&amp;Save Simulation</source>
        <translation>&amp;Salvar simulação</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_acoes.cpp" line="15"/>
        <source>Tool bar</source>
        <translation>Barra de ferramentas</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_acoes.cpp" line="32"/>
        <source>Search Biot</source>
        <translation>Procurar biota</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_acoes.cpp" line="81"/>
        <source>Biot</source>
        <translation>Biota</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_acoes.cpp" line="92"/>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_acoes.cpp" line="105"/>
        <source>Grain</source>
        <translation>Grão</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_acoes.cpp" line="110"/>
        <source>Wall</source>
        <translation>Parede</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_velocidade.cpp" line="38"/>
        <source>&amp;Normal</source>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_velocidade.cpp" line="40"/>
        <source>&amp;Fast</source>
        <translation>&amp;Rápida</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_velocidade.cpp" line="42"/>
        <source>F&amp;astest</source>
        <translation>Má&amp;xima</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_velocidade.cpp" line="47"/>
        <source>&amp;Step</source>
        <translation>&amp;Passo</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_velocidade.cpp" line="50"/>
        <source>&amp;Speed</source>
        <translation>&amp;Velocidade</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_velocidade.cpp" line="58"/>
        <source>Speed</source>
        <translation>Velocidade</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_velocidade.cpp" line="67"/>
        <source>Save &amp;picture...</source>
        <translation>Salvar &amp;imagem...</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_velocidade.cpp" line="69"/>
        <source>Save &amp;statistics...</source>
        <translation>Salvar &amp;estatísticas...</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_velocidade.cpp" line="71"/>
        <source>Save &amp;phylogeny...</source>
        <translation>Salvar &amp;filogenia...</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_velocidade.cpp" line="72"/>
        <source>&amp;Export</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.cpp" line="115"/>
        <source>Population</source>
        <translation>População</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow.cpp" line="120"/>
        <source>The world holds %1 biots after cycle %2, more than %3: the simulation is paused.</source>
        <translation>O mundo tem %1 biotas após o ciclo %2, mais que %3: a simulação está pausada.</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_cores.cpp" line="49"/>
        <source>&amp;Colour</source>
        <translation>&amp;Cor</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_cores.cpp" line="53"/>
        <source>What fills the creatures</source>
        <translation>O que preenche as criaturas</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_cores.cpp" line="68"/>
        <source>&amp;Family</source>
        <translation>&amp;Família</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_cores.cpp" line="70"/>
        <source>The selected creature&apos;s family</source>
        <translation>A família da criatura selecionada</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_cores.cpp" line="74"/>
        <source>Colo&amp;ur legend</source>
        <translation>Legenda das c&amp;ores</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_cores.cpp" line="81"/>
        <source>Colour</source>
        <translation>Cor</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_evolucao.cpp" line="30"/>
        <source>&amp;Tree of the living</source>
        <translation>Á&amp;rvore dos vivos</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_evolucao.cpp" line="33"/>
        <source>&amp;Evolution graphs</source>
        <translation>&amp;Gráficos de evolução</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_evolucao.cpp" line="37"/>
        <source>Evo&amp;lution</source>
        <translation>Evo&amp;lução</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_evolucao.cpp" line="43"/>
        <source>Evolution</source>
        <translation>Evolução</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_calculo.cpp" line="38"/>
        <source>&amp;Threads</source>
        <translation>&amp;Fios de execução</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_calculo.cpp" line="66"/>
        <source>Portable &amp;maths</source>
        <translation>&amp;Matemática portátil</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_calculo.cpp" line="70"/>
        <source>The program&apos;s own sine, cosine and arc tangent, which give the same results on every machine, instead of the system&apos;s</source>
        <translation>Seno, cosseno e arco tangente do próprio programa, que dão os mesmos resultados em qualquer máquina, em vez dos do sistema</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_calculo.cpp" line="82"/>
        <source>&amp;Dots for small creatures</source>
        <translation>Criaturas pequenas como p&amp;ontos</translation>
    </message>
    <message>
        <location filename="../src/app/mainwindow_calculo.cpp" line="85"/>
        <source>Creatures too small to show their eyes and limbs drawn as dots, which paints a big world zoomed out faster</source>
        <translation>Criaturas pequenas demais para mostrar olhos e membros desenhadas como pontos, o que pinta mais rápido um mundo grande visto de longe</translation>
    </message>
</context>
<context>
    <name>ModeloCadeia</name>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="100"/>
        <source>alive</source>
        <translation>viva</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="100"/>
        <source>removed</source>
        <translation>removida</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="100"/>
        <source>died</source>
        <translation>morreu</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="139"/>
        <source>Differs from its parent&apos;s</source>
        <translation>Difere do gene do pai</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="155"/>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="157"/>
        <source>Born</source>
        <translation>Nasceu</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="159"/>
        <source>Generation</source>
        <translation>Geração</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="161"/>
        <source>Fate</source>
        <translation>Destino</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="163"/>
        <source>Head colour</source>
        <translation>Cor da cabeça</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="165"/>
        <source>Head mass</source>
        <translation>Massa da cabeça</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="167"/>
        <source>Limbs</source>
        <translation>Membros</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="169"/>
        <source>Reproduction threshold</source>
        <translation>Limiar de reprodução</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="171"/>
        <source>Reproduction angle</source>
        <translation>Ângulo de reprodução</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="173"/>
        <source>Energy distribution</source>
        <translation>Distribuição de energia</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="175"/>
        <source>Collision turn angle</source>
        <translation>Ângulo de colisão</translation>
    </message>
</context>
<context>
    <name>ModoCor</name>
    <message>
        <location filename="../src/view/cores.cpp" line="20"/>
        <source>&amp;Genes</source>
        <translation>&amp;Genes</translation>
    </message>
    <message>
        <location filename="../src/view/cores.cpp" line="21"/>
        <source>&amp;Clade</source>
        <translation>&amp;Clado</translation>
    </message>
    <message>
        <location filename="../src/view/cores.cpp" line="22"/>
        <source>Ge&amp;neration</source>
        <translation>Ge&amp;ração</translation>
    </message>
    <message>
        <location filename="../src/view/cores.cpp" line="23"/>
        <source>&amp;Age</source>
        <translation>&amp;Idade</translation>
    </message>
    <message>
        <location filename="../src/view/cores.cpp" line="24"/>
        <source>&amp;Energy</source>
        <translation>&amp;Energia</translation>
    </message>
    <message>
        <location filename="../src/view/cores.cpp" line="25"/>
        <source>&amp;Head mass</source>
        <translation>&amp;Massa da cabeça</translation>
    </message>
    <message>
        <location filename="../src/view/cores.cpp" line="26"/>
        <source>Number of &amp;limbs</source>
        <translation>&amp;Número de membros</translation>
    </message>
    <message>
        <location filename="../src/view/cores.cpp" line="27"/>
        <source>&amp;Reproduction threshold</source>
        <translation>&amp;Limiar de reprodução</translation>
    </message>
    <message>
        <location filename="../src/view/cores.cpp" line="28"/>
        <source>Energy &amp;distribution</source>
        <translation>&amp;Distribuição de energia</translation>
    </message>
</context>
<context>
    <name>MundoQT</name>
    <message>
        <location filename="../src/view/mundoqt.cpp" line="21"/>
        <source>Computing cycle %1...</source>
        <translation>Calculando o ciclo %1...</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="82"/>
        <source>Could not open %1:
%2</source>
        <translation>Não foi possível abrir %1:
%2</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="92"/>
        <location filename="../src/app/exportacao.cpp" line="28"/>
        <source>Could not save %1:
%2</source>
        <translation>Não foi possível salvar %1:
%2</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="102"/>
        <source>line %1, column %2</source>
        <translation>linha %1, coluna %2</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="108"/>
        <source>It could not be read.</source>
        <translation>Não foi possível lê-lo.</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="111"/>
        <source>Its text encoding is unknown.</source>
        <translation>A codificação do seu texto é desconhecida.</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="117"/>
        <source>It nests, expands or repeats far beyond any file of the program.</source>
        <translation>Ele aninha, expande ou repete muito além de qualquer arquivo do programa.</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="129"/>
        <source>%1 is not a simulation: it is not XML. At %2: %3</source>
        <translation>%1 não é uma simulação: não é XML. Na %2: %3</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="121"/>
        <source>%1 breaks off at %2: %3
The world holds what was read before that point.</source>
        <translation>%1 se interrompe na %2: %3
O mundo contém o que foi lido antes desse ponto.</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="125"/>
        <source>%1 is not a simulation: the file is empty.</source>
        <translation>%1 não é uma simulação: o arquivo está vazio.</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="127"/>
        <source>%1 is not a simulation: its root element is &lt;%2&gt;, not &lt;simulation&gt;.</source>
        <translation>%1 não é uma simulação: seu elemento raiz é &lt;%2&gt;, não &lt;simulation&gt;.</translation>
    </message>
    <message>
        <location filename="../src/view/dialogosarquivo.cpp" line="130"/>
        <source>The world is unchanged.</source>
        <translation>O mundo não foi alterado.</translation>
    </message>
    <message>
        <location filename="../src/view/mundoqt_commands.cpp" line="115"/>
        <source>Save Biot</source>
        <translation>Salvar biota</translation>
    </message>
    <message>
        <location filename="../src/view/mundoqt_commands.cpp" line="116"/>
        <location filename="../src/view/mundoqt_commands.cpp" line="128"/>
        <source>Biot</source>
        <translation>Biota</translation>
    </message>
    <message>
        <location filename="../src/view/mundoqt_commands.cpp" line="128"/>
        <source>Open Biot</source>
        <translation>Abrir biota</translation>
    </message>
    <message>
        <location filename="../src/view/mundoqt_commands.cpp" line="180"/>
        <source>Open Simulation</source>
        <translation>Abrir simulação</translation>
    </message>
    <message>
        <location filename="../src/view/mundoqt_commands.cpp" line="182"/>
        <location filename="../src/view/mundoqt_commands.cpp" line="211"/>
        <source>Simulation</source>
        <translation>Simulação</translation>
    </message>
    <message>
        <location filename="../src/view/mundoqt_commands.cpp" line="209"/>
        <source>Save Simulation</source>
        <translation>Salvar simulação</translation>
    </message>
    <message>
        <location filename="../src/stats/exibicaoestatistica.cpp" line="49"/>
        <source> wens</source>
        <translation> wens</translation>
    </message>
    <message>
        <location filename="../src/stats/exibicaoestatistica.cpp" line="50"/>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <location filename="../src/stats/textoestado.cpp" line="24"/>
        <source>Age</source>
        <translation>Idade</translation>
    </message>
    <message>
        <location filename="../src/stats/textoestado.cpp" line="25"/>
        <source>Generation</source>
        <translation>Geração</translation>
    </message>
    <message>
        <location filename="../src/stats/textoestado.cpp" line="26"/>
        <source>Energy</source>
        <translation>Energia</translation>
    </message>
    <message>
        <location filename="../src/stats/textoestado.cpp" line="28"/>
        <source>Offsprings</source>
        <translation>Filhos</translation>
    </message>
    <message>
        <location filename="../src/stats/textoestado.cpp" line="31"/>
        <source>Grain energy</source>
        <translation>Energia dos grãos</translation>
    </message>
    <message>
        <location filename="../src/stats/textoestado.cpp" line="33"/>
        <source>Cicles</source>
        <translation>Ciclos</translation>
    </message>
    <message>
        <location filename="../src/stats/textoestado.cpp" line="35"/>
        <source>Biots</source>
        <translation>Biotas</translation>
    </message>
    <message>
        <location filename="../src/stats/textoestado.cpp" line="36"/>
        <source>Grains</source>
        <translation>Grãos</translation>
    </message>
    <message>
        <location filename="../src/app/exportacao.cpp" line="23"/>
        <source>Save Picture</source>
        <translation>Salvar imagem</translation>
    </message>
    <message>
        <location filename="../src/app/exportacao.cpp" line="24"/>
        <source>Picture</source>
        <translation>Imagem</translation>
    </message>
    <message>
        <location filename="../src/app/exportacao.cpp" line="30"/>
        <source>the picture could not be encoded</source>
        <translation>não foi possível codificar a imagem</translation>
    </message>
    <message>
        <location filename="../src/app/exportacao.cpp" line="40"/>
        <source>Save Statistics</source>
        <translation>Salvar estatísticas</translation>
    </message>
    <message>
        <location filename="../src/app/exportacao.cpp" line="43"/>
        <source>Statistics</source>
        <translation>Estatísticas</translation>
    </message>
    <message>
        <location filename="../src/app/exportacao.cpp" line="50"/>
        <source>Save Phylogeny</source>
        <translation>Salvar filogenia</translation>
    </message>
    <message>
        <location filename="../src/app/exportacao.cpp" line="53"/>
        <source>Phylogeny</source>
        <translation>Filogenia</translation>
    </message>
    <message>
        <location filename="../src/io/configuracao.cpp" line="98"/>
        <source>Creating new Zentoka configuration file</source>
        <translation>Criando novo arquivo de configuração do Zentoka</translation>
    </message>
</context>
<context>
    <name>Opcoes</name>
    <message>
        <location filename="../src/io/opcoes.ui" line="7"/>
        <location filename="../src/io/opcoes.cpp" line="79"/>
        <source>Options</source>
        <translation>Opções</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="10"/>
        <source>&amp;Energy</source>
        <translation>&amp;Energia</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="13"/>
        <source>Energy ceil:</source>
        <translation>Teto de energia:</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="15"/>
        <location filename="../src/io/opcoes.ui" line="19"/>
        <source> wen</source>
        <translation> wen</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="17"/>
        <source>Grain energy:</source>
        <translation>Energia do grão:</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="21"/>
        <source>&amp;Mutation</source>
        <translation>&amp;Mutação</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="24"/>
        <source>Probability</source>
        <translation>Probabilidade</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="26"/>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="28"/>
        <source>Intensity:</source>
        <translation>Intensidade:</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/io/opcoes.cpp" line="31"/>
        <source> genes</source>
        <translation>
            <numerusform> gene</numerusform>
            <numerusform> genes</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="32"/>
        <source>World &amp;Size</source>
        <translation>&amp;Tamanho do mundo</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="35"/>
        <source>Horizontal:</source>
        <translation>Horizontal:</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="37"/>
        <location filename="../src/io/opcoes.ui" line="41"/>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="39"/>
        <source>Vertical:</source>
        <translation>Vertical:</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.ui" line="43"/>
        <source>Make it &amp;default</source>
        <translation>Tornar &amp;padrão</translation>
    </message>
    <message>
        <location filename="../src/io/opcoes.cpp" line="80"/>
        <source>Could not write %1: %2</source>
        <translation>Não foi possível gravar %1: %2</translation>
    </message>
</context>
<context>
    <name>PainelFamilia</name>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="182"/>
        <source>Family</source>
        <translation>Família</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="184"/>
        <source>&amp;Select</source>
        <translation>&amp;Selecionar</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="184"/>
        <source>Select &amp;relative</source>
        <translation>Selecionar &amp;parente</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="185"/>
        <source>&amp;Light up relatives</source>
        <translation>&amp;Acender parentes</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="185"/>
        <source>&amp;Zoom to them</source>
        <translation>&amp;Enquadrá-los</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="186"/>
        <source>Light &amp;off</source>
        <translation>Apa&amp;gar</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="186"/>
        <source>&amp;Follow this lineage</source>
        <translation>Seguir esta &amp;linhagem</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="223"/>
        <source>Select the chosen ancestor, which lives</source>
        <translation>Selecionar o antepassado escolhido, que está vivo</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="224"/>
        <source>Select the nearest living relative</source>
        <translation>Selecionar o parente vivo mais próximo</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="225"/>
        <source>Outline in the world every living descendant of the chosen ancestor</source>
        <translation>Contornar no mundo todo descendente vivo do antepassado escolhido</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="226"/>
        <source>Zoom the view to show every creature lit up</source>
        <translation>Ajustar o zoom da vista para mostrar todas as criaturas acesas</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="227"/>
        <source>When this creature dies, select its oldest living descendant</source>
        <translation>Quando esta criatura morrer, selecionar o seu descendente vivo mais velho</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="301"/>
        <source>The selected creature is not in the tree.</source>
        <translation>A criatura selecionada não está na árvore.</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="302"/>
        <source>No creature is selected.</source>
        <translation>Nenhuma criatura está selecionada.</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="308"/>
        <source>Biot %1, born at cycle %2, generation %3.</source>
        <translation>Biota %1, nascido no ciclo %2, geração %3.</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/app/painelfamilia.cpp" line="309"/>
        <source>%n offspring,</source>
        <translation>
            <numerusform>%n filho,</numerusform>
            <numerusform>%n filhos,</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/app/painelfamilia.cpp" line="310"/>
        <source>%n living descendants.</source>
        <translation>
            <numerusform>%n descendente vivo.</numerusform>
            <numerusform>%n descendentes vivos.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="313"/>
        <source>Nearest living relative: %1 (latest common ancestor %2).</source>
        <translation>Parente vivo mais próximo: %1 (último antepassado comum %2).</translation>
    </message>
    <message>
        <location filename="../src/app/painelfamilia.cpp" line="317"/>
        <source>No living relative.</source>
        <translation>Nenhum parente vivo.</translation>
    </message>
</context>
<context>
    <name>PainelLegenda</name>
    <message>
        <location filename="../src/app/painellegenda.cpp" line="51"/>
        <source>Colour legend</source>
        <translation>Legenda das cores</translation>
    </message>
</context>
<context>
    <name>Stat</name>
    <message>
        <location filename="../src/stats/stat.ui" line="14"/>
        <source>Statistics</source>
        <translation>Estatísticas</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="43"/>
        <source>Averages</source>
        <translation>Médias</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="81"/>
        <location filename="../src/stats/stat.ui" line="495"/>
        <source>Energy:</source>
        <translation>Energia:</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="104"/>
        <location filename="../src/stats/stat.ui" line="153"/>
        <location filename="../src/stats/stat.ui" line="202"/>
        <location filename="../src/stats/stat.ui" line="251"/>
        <location filename="../src/stats/stat.ui" line="300"/>
        <location filename="../src/stats/stat.ui" line="349"/>
        <location filename="../src/stats/stat.ui" line="398"/>
        <location filename="../src/stats/stat.ui" line="447"/>
        <location filename="../src/stats/stat.ui" line="518"/>
        <location filename="../src/stats/stat.ui" line="567"/>
        <location filename="../src/stats/stat.ui" line="616"/>
        <location filename="../src/stats/stat.ui" line="665"/>
        <location filename="../src/stats/stat.ui" line="714"/>
        <location filename="../src/stats/stat.ui" line="763"/>
        <location filename="../src/stats/stat.ui" line="812"/>
        <location filename="../src/stats/stat.ui" line="861"/>
        <location filename="../src/stats/stat.ui" line="933"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="130"/>
        <location filename="../src/stats/stat.ui" line="544"/>
        <source>Number of limbs:</source>
        <translation>Número de membros:</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="179"/>
        <location filename="../src/stats/stat.ui" line="593"/>
        <source>Head mass:</source>
        <translation>Massa da cabeça:</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="228"/>
        <location filename="../src/stats/stat.ui" line="642"/>
        <source>Reproduction threshold:</source>
        <translation>Limiar de reprodução:</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="277"/>
        <location filename="../src/stats/stat.ui" line="691"/>
        <source>Energy distribution:</source>
        <translation>Distribuição de energia:</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="326"/>
        <location filename="../src/stats/stat.ui" line="740"/>
        <source>Generation:</source>
        <translation>Geração:</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="375"/>
        <location filename="../src/stats/stat.ui" line="789"/>
        <source>Age:</source>
        <translation>Idade:</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="424"/>
        <location filename="../src/stats/stat.ui" line="838"/>
        <source>Offsprings:</source>
        <translation>Filhos:</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="457"/>
        <source>Maximums</source>
        <translation>Máximos</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="880"/>
        <source>Biots x Grains</source>
        <translation>Biotas x Grãos</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="910"/>
        <source>Grains by Biot:</source>
        <translation>Grãos por biota:</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="966"/>
        <source>Lineage distribution</source>
        <translation>Distribuição das linhagens</translation>
    </message>
    <message>
        <location filename="../src/stats/stat.ui" line="1022"/>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
</context>
<context>
    <name>VistaArvore</name>
    <message numerus="yes">
        <location filename="../src/view/vistaarvore.cpp" line="172"/>
        <source>Biot %1, alive: born at cycle %2, generation %3, %n living descendant(s)</source>
        <translation>
            <numerusform>Biota %1, vivo: nascido no ciclo %2, geração %3, %n descendente vivo</numerusform>
            <numerusform>Biota %1, vivo: nascido no ciclo %2, geração %3, %n descendentes vivos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/view/vistaarvore.cpp" line="173"/>
        <source>Biot %1, dead: born at cycle %2, generation %3, %n living descendant(s)</source>
        <translation>
            <numerusform>Biota %1, morto: nascido no ciclo %2, geração %3, %n descendente vivo</numerusform>
            <numerusform>Biota %1, morto: nascido no ciclo %2, geração %3, %n descendentes vivos</numerusform>
        </translation>
    </message>
</context>
</TS>
