<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>UAnalyzeTabView</name>
    <message>
        <source>Exam List</source>
        <translation>Exam List</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The source files can not find.</source>
        <translation>The source files can not find.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>VAVE</source>
        <translation>VAVE</translation>
    </message>
    <message>
        <source>FollowUp</source>
        <translation>FollowUp</translation>
    </message>
    <message>
        <source>Quiver</source>
        <translation>Quiver</translation>
    </message>
    <message>
        <source>Elasto</source>
        <translation>Elasto</translation>
    </message>
    <message>
        <source>SRVave</source>
        <translation>SRVave</translation>
    </message>
    <message>
        <source>PAU</source>
        <translation>PAU</translation>
    </message>
</context>
<context>
    <name>UStartWindow</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Are you sure to exit ?</source>
        <translation>Are you sure to exit ?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>UMainFrameTitleBar</name>
    <message>
        <source>Corvane Velmora</source>
        <translation>Corvane Velmora</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>UExamTableView</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The joint analysis could not be named, so it was not started.</source>
        <translation>The joint analysis could not be named, so it was not started.</translation>
    </message>
</context>
<context>
    <name>UCommandPanel</name>
    <message>
        <source>Analyse opens one image: check only one, or press Joint.</source>
        <translation>Analyse opens one image: check only one, or press Joint.</translation>
    </message>
    <message>
        <source>Analyse opens one image: check only one.</source>
        <translation>Analyse opens one image: check only one.</translation>
    </message>
    <message>
        <source>Joint analyses two or more cines: check at least two.</source>
        <translation>Joint analyses two or more cines: check at least two.</translation>
    </message>
</context>
</TS>
