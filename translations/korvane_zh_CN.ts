<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CoinAmountField</name>
    <message>
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>可发送: </source>
        <translation>可发送: </translation>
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
        <translation>版本</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>用法:</translation>
    </message>
    <message>
        <source>command-line options</source>
        <translation>命令行选项</translation>
    </message>
    <message>
        <source>UI options</source>
        <translation>界面选项</translation>
    </message>
    <message>
        <source>Set language, for example &quot;de_DE&quot; (default: system locale)</source>
        <translation>设置语言, 例如 &quot;de_DE&quot; (默认: 系统区域设置)</translation>
    </message>
    <message>
        <source>Start minimized</source>
        <translation>启动时最小化</translation>
    </message>
    <message>
        <source>Show splash screen on startup (default: 1)</source>
        <translation>启动时显示启动画面 (默认: 1)</translation>
    </message>
</context>
<context>
    <name>ManageUI</name>
    <message>
        <source>正在加载，请稍等...</source>
        <translation>正在加载，请稍等...</translation>
    </message>
</context>
<context>
    <name>Notificator</name>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
