<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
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
</TS>
