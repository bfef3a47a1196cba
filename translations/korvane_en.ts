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
    <message>
        <source>正在升级版本，会更新数据库文件，需要等待几个小时</source>
        <translation>正在升级版本，会更新数据库文件，需要等待几个小时</translation>
    </message>
    <message>
        <source>%1钱包-正式版 %2</source>
        <translation>%1-%2</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>无法启动节点程序 %1：%2</source>
        <translation>Cannot start the node program %1: %2</translation>
    </message>
    <message>
        <source>请重新解锁钱包！</source>
        <translation>Please unlock your wallet again!</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>%1 地址金额大于1000，请及时转出!</source>
        <translation>%1 address amount is more than 1000, please transfer it in time!</translation>
    </message>
    <message>
        <source>节点重启后未能解锁钱包，钱包仍处于锁定状态，请重新解锁钱包！</source>
        <translation>The wallet could not be unlocked after the node restarted and stayed locked. Please unlock your wallet again!</translation>
    </message>
</context>
<context>
    <name>Notificator</name>
    <message>
        <source>确定</source>
        <translation>ok</translation>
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
        <translation>close</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>action</translation>
    </message>
    <message>
        <source>正在处理，请稍等...</source>
        <translation>Just a moment, please...</translation>
    </message>
</context>
</TS>
