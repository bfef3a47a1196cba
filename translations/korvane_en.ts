<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CoinAmountField</name>
    <message>
        <source>全部</source>
        <translation>all</translation>
    </message>
    <message>
        <source>可发送: </source>
        <translation>available to transfer</translation>
    </message>
</context>
<context>
    <name>GUIUtil::HelpMessageBox</name>
    <message>
        <source>korvane-qt</source>
        <translation>korvane-qt</translation>
    </message>
    <message>
        <source>version</source>
        <translation>version</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>command-line options</source>
        <translation>command-line options</translation>
    </message>
    <message>
        <source>UI options</source>
        <translation>UI options</translation>
    </message>
    <message>
        <source>Set language, for example &quot;de_DE&quot; (default: system locale)</source>
        <translation>Set language, for example &quot;de_DE&quot; (default: system locale)</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>Start minimized</translation>
    </message>
    <message>
        <source>Show splash screen on startup (default: 1)</source>
        <translation>Show splash screen on startup (default: 1)</translation>
    </message>
</context>
<context>
    <name>ManageUI</name>
    <message>
        <source>正在加载，请稍等...</source>
        <translation>Loading, please wait a moment...</translation>
    </message>
</context>
<context>
    <name>Notificator</name>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
</context>
</TS>
