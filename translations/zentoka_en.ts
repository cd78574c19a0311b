<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Legenda</name>
    <message numerus="yes">
        <location filename="../src/view/legenda.cpp" line="44"/>
        <source>%1, born at cycle %2: %n living</source>
        <translation>
            <numerusform>%1, born at cycle %2: %n living</numerusform>
            <numerusform>%1, born at cycle %2: %n living</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/view/legenda.cpp" line="50"/>
        <source>The rest: %n living</source>
        <translation>
            <numerusform>The rest: %n living</numerusform>
            <numerusform>The rest: %n living</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Opcoes</name>
    <message numerus="yes">
        <location filename="../src/io/opcoes.cpp" line="31"/>
        <source> genes</source>
        <translation>
            <numerusform> gene</numerusform>
            <numerusform> genes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PainelFamilia</name>
    <message numerus="yes">
        <location filename="../src/app/painelfamilia.cpp" line="309"/>
        <source>%n offspring,</source>
        <translation>
            <numerusform>%n offspring,</numerusform>
            <numerusform>%n offspring,</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/app/painelfamilia.cpp" line="310"/>
        <source>%n living descendants.</source>
        <translation>
            <numerusform>%n living descendant.</numerusform>
            <numerusform>%n living descendants.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VistaArvore</name>
    <message numerus="yes">
        <location filename="../src/view/vistaarvore.cpp" line="172"/>
        <source>Biot %1, alive: born at cycle %2, generation %3, %n living descendant(s)</source>
        <translation>
            <numerusform>Biot %1, alive: born at cycle %2, generation %3, %n living descendant</numerusform>
            <numerusform>Biot %1, alive: born at cycle %2, generation %3, %n living descendants</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/view/vistaarvore.cpp" line="173"/>
        <source>Biot %1, dead: born at cycle %2, generation %3, %n living descendant(s)</source>
        <translation>
            <numerusform>Biot %1, dead: born at cycle %2, generation %3, %n living descendant</numerusform>
            <numerusform>Biot %1, dead: born at cycle %2, generation %3, %n living descendants</numerusform>
        </translation>
    </message>
</context>
</TS>
