<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>UAnalyzeTabView</name>
    <message>
        <source>Exam List</source>
        <translation>检查列表</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>The source files can not find.</source>
        <translation>找不到源文件。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>VAVE</source>
        <translation>VAVE</translation>
    </message>
    <message>
        <source>FollowUp</source>
        <translation>随访</translation>
    </message>
    <message>
        <source>Quiver</source>
        <translation>Quiver</translation>
    </message>
    <message>
        <source>Elasto</source>
        <translation>弹性</translation>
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
        <translation>信息</translation>
    </message>
    <message>
        <source>Are you sure to exit ?</source>
        <translation>确定要退出吗？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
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
        <translation>设置</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
</context>
<context>
    <name>UExamTableView</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The joint analysis could not be named, so it was not started.</source>
        <translation>无法为联合分析的结果命名，分析未开始。</translation>
    </message>
</context>
<context>
    <name>UCommandPanel</name>
    <message>
        <source>Analyse opens one image: check only one, or press Joint.</source>
        <translation>“Analyse”只打开一幅图像：请只勾选一幅，或按“Joint”。</translation>
    </message>
    <message>
        <source>Analyse opens one image: check only one.</source>
        <translation>“Analyse”只打开一幅图像：请只勾选一幅。</translation>
    </message>
    <message>
        <source>Joint analyses two or more cines: check at least two.</source>
        <translation>“Joint”联合分析两个或更多动态图像：请至少勾选两个。</translation>
    </message>
</context>
</TS>
