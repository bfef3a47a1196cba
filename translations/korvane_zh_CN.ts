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
        <translation>我的主页</translation>
    </message>
    <message>
        <source>显示钱包的概况</source>
        <translation>显示钱包的概况</translation>
    </message>
    <message>
        <source>地址簿</source>
        <translation>地址簿</translation>
    </message>
    <message>
        <source>编辑存储地址和标签的列表</source>
        <translation>编辑存储地址和标签的列表</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>退出程序</translation>
    </message>
    <message>
        <source>更改密码(&amp;C)</source>
        <translation>更改密码(&amp;C)</translation>
    </message>
    <message>
        <source>解锁钱包(&amp;U)</source>
        <translation>解锁钱包(&amp;U)</translation>
    </message>
    <message>
        <source>锁定钱包(&amp;L)</source>
        <translation>锁定钱包(&amp;L)</translation>
    </message>
    <message>
        <source>开启自动购票(&amp;O)</source>
        <translation>开启自动购票(&amp;O)</translation>
    </message>
    <message>
        <source>关闭自动购票(&amp;S)</source>
        <translation>关闭自动购票(&amp;S)</translation>
    </message>
    <message>
        <source>开启自动修复时间(&amp;R)</source>
        <translation>开启自动修复时间(&amp;R)</translation>
    </message>
    <message>
        <source>关闭自动修复时间(&amp;T)</source>
        <translation>关闭自动修复时间(&amp;T)</translation>
    </message>
    <message>
        <source>离线挖矿授权(&amp;A)</source>
        <translation>离线挖矿授权(&amp;A)</translation>
    </message>
    <message>
        <source>打开数据目录(&amp;D)</source>
        <translation>打开数据目录(&amp;D)</translation>
    </message>
    <message>
        <source>修改数据目录(&amp;M)</source>
        <translation>修改数据目录(&amp;M)</translation>
    </message>
    <message>
        <source>验证助记词(&amp;V)</source>
        <translation>验证助记词(&amp;V)</translation>
    </message>
    <message>
        <source>调试窗口(&amp;D)</source>
        <translation>调试窗口(&amp;D)</translation>
    </message>
    <message>
        <source>关于%1(&amp;A)</source>
        <translation>关于%1(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Show / Hide</source>
        <translation>显示 / 隐藏(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>设置(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>Tabs toolbar</source>
        <translation>分页工具栏</translation>
    </message>
    <message>
        <source>%1 客户端</source>
        <translation>%1 客户端</translation>
    </message>
    <message>
        <source>%1钱包-测试版 %2</source>
        <translation>%1钱包-测试版 %2</translation>
    </message>
    <message>
        <source>%1钱包-正式版 %2</source>
        <translation>%1钱包-正式版 %2</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Wallet lock failed</source>
        <translation>钱包锁定失败</translation>
    </message>
    <message>
        <source>AutoMining failed</source>
        <translation>自动购票失败</translation>
    </message>
</context>
</TS>
