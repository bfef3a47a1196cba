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
<context>
    <name>AddressUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>HomepageUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>MainUI</name>
    <message>
        <source>我的主页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>显示钱包的概况</source>
        <translation>Show general overview of wallet</translation>
    </message>
    <message>
        <source>地址簿</source>
        <translation>Address Book</translation>
    </message>
    <message>
        <source>编辑存储地址和标签的列表</source>
        <translation>Edit the list of stored addresses and labels</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Quit application</translation>
    </message>
    <message>
        <source>更改密码(&amp;C)</source>
        <translation>Change passphrase(&amp;C)</translation>
    </message>
    <message>
        <source>解锁钱包(&amp;U)</source>
        <translation>Unlock wallet(&amp;U)</translation>
    </message>
    <message>
        <source>锁定钱包(&amp;L)</source>
        <translation>Lock Wallet(&amp;L)</translation>
    </message>
    <message>
        <source>开启自动购票(&amp;O)</source>
        <translation>Open mining(&amp;O)</translation>
    </message>
    <message>
        <source>关闭自动购票(&amp;S)</source>
        <translation>Shut down mining(&amp;S)</translation>
    </message>
    <message>
        <source>开启自动修复时间(&amp;R)</source>
        <translation>Start automatic repair time(&amp;R)</translation>
    </message>
    <message>
        <source>关闭自动修复时间(&amp;T)</source>
        <translation>Turn off automatic repair time(&amp;T)</translation>
    </message>
    <message>
        <source>离线挖矿授权(&amp;A)</source>
        <translation>Off-line mining authorization(&amp;A)</translation>
    </message>
    <message>
        <source>打开数据目录(&amp;D)</source>
        <translation>open data dir(&amp;D)</translation>
    </message>
    <message>
        <source>修改数据目录(&amp;M)</source>
        <translation>Modify data directory(&amp;M)</translation>
    </message>
    <message>
        <source>验证助记词(&amp;V)</source>
        <translation>Verify Seed(&amp;V)</translation>
    </message>
    <message>
        <source>调试窗口(&amp;D)</source>
        <translation>Debug window(&amp;D)</translation>
    </message>
    <message>
        <source>关于%1(&amp;A)</source>
        <translation>about %1(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Show / Hide</source>
        <translation>&amp;Show / Hide</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Tabs toolbar</source>
        <translation>Tabs toolbar</translation>
    </message>
    <message>
        <source>%1 客户端</source>
        <translation>%1 client</translation>
    </message>
    <message>
        <source>%1钱包-测试版 %2</source>
        <translation>%1-test-%2</translation>
    </message>
    <message>
        <source>%1钱包-正式版 %2</source>
        <translation>%1-%2</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>Wallet lock failed</source>
        <translation>Wallet lock failed</translation>
    </message>
    <message>
        <source>AutoMining failed</source>
        <translation>AutoMining failed</translation>
    </message>
</context>
</TS>
