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
    <message>
        <source>正在升级版本，会更新数据库文件，需要等待几个小时</source>
        <translation>正在升级版本，会更新数据库文件，需要等待几个小时</translation>
    </message>
    <message>
        <source>%1钱包-正式版 %2</source>
        <translation>%1钱包-正式版 %2</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>无法启动节点程序 %1：%2</source>
        <translation>无法启动节点程序 %1：%2</translation>
    </message>
    <message>
        <source>请重新解锁钱包！</source>
        <translation>请重新解锁钱包！</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>%1 地址金额大于1000，请及时转出!</source>
        <translation>%1 地址金额大于1000，请及时转出!</translation>
    </message>
    <message>
        <source>节点重启后未能解锁钱包，钱包仍处于锁定状态，请重新解锁钱包！</source>
        <translation>节点重启后未能解锁钱包，钱包仍处于锁定状态，请重新解锁钱包！</translation>
    </message>
</context>
<context>
    <name>Notificator</name>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>CloseingDialog</name>
    <message>
        <source>正在关闭中，在此之前请不要关闭计算机！</source>
        <translation>正在关闭中，在此之前请不要关闭计算机！</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>正在处理，请稍等...</source>
        <translation>正在处理，请稍等...</translation>
    </message>
</context>
</TS>
