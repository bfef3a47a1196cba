<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;客户端版本:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;客户端版本:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>关于%1</source>
        <translation>关于%1</translation>
    </message>
    <message>
        <source>版权所有 © 2026 %1 开发者</source>
        <translation>版权所有 © 2026 %1 开发者</translation>
    </message>
    <message>
        <source>节点框架源代码: %1</source>
        <translation>节点框架源代码: %1</translation>
    </message>
    <message>
        <source>官方网站 和 文档地址: %1</source>
        <translation>官方网站 和 文档地址: %1</translation>
    </message>
    <message>
        <source>版本获取失败，请在控制台输入 version 获取版本</source>
        <translation>版本获取失败，请在控制台输入 version 获取版本</translation>
    </message>
    <message>
        <source>开放、安全的权益证明网络</source>
        <translation>开放、安全的权益证明网络</translation>
    </message>
</context>
<context>
    <name>AddressListUI</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Out Put</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>设置挖矿地址失败,%1</source>
        <translation>设置挖矿地址失败,%1</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>设置挖矿地址成功</source>
        <translation>设置挖矿地址成功</translation>
    </message>
    <message>
        <source>My address</source>
        <translation>我的地址</translation>
    </message>
    <message>
        <source>Friends address</source>
        <translation>好友地址</translation>
    </message>
    <message>
        <source>Copy &amp;Label</source>
        <translation>复制标签(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>复制地址(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>正在隐藏...</source>
        <translation>正在隐藏...</translation>
    </message>
    <message>
        <source>&amp;Set Minging</source>
        <translation>设置为挖矿地址(&amp;S)</translation>
    </message>
    <message>
        <source>新建地址失败</source>
        <translation>新建地址失败</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>airdropaddr 地址不能设置为挖矿地址!</source>
        <translation>airdropaddr 地址不能设置为挖矿地址!</translation>
    </message>
    <message>
        <source>空投地址不可用于转账、挖矿等操作!</source>
        <translation>空投地址不可用于转账、挖矿等操作!</translation>
    </message>
    <message>
        <source>Export Address Book Data</source>
        <translation>导出地址簿数据</translation>
    </message>
    <message>
        <source>Comma separated file (*.csv)</source>
        <translation>逗号分隔文件 (*.csv)</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>可用金额 (单位：%1)</source>
        <translation>可用金额 (单位：%1)</translation>
    </message>
    <message>
        <source>冻结金额 (单位：%1)</source>
        <translation>冻结金额 (单位：%1)</translation>
    </message>
    <message>
        <source>Error exporting</source>
        <translation>导出错误</translation>
    </message>
    <message>
        <source>Could not write to file %1.</source>
        <translation>无法写入文件 %1 。</translation>
    </message>
    <message>
        <source>无法读取好友地址文件 %1。该文件保持原样，未作修改。</source>
        <translation>无法读取好友地址文件 %1。该文件保持原样，未作修改。</translation>
    </message>
</context>
<context>
    <name>AddressTableModel</name>
    <message>
        <source>Label</source>
        <translation>标签</translation>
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
    <name>AskPassphraseDialog</name>
    <message>
        <source>Passphrase Dialog</source>
        <translation>密码对话框</translation>
    </message>
    <message>
        <source>Enter passphrase</source>
        <translation>输入密码</translation>
    </message>
    <message>
        <source>New passphrase</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Repeat new passphrase</source>
        <translation>重复新密码</translation>
    </message>
    <message>
        <source>Serves to disable the trivial sendmoney when OS account compromised. Provides no real security.</source>
        <translation>用于在操作系统账户被盗用时禁止随意转账，并不提供真正的安全保护。</translation>
    </message>
    <message>
        <source>For staking only</source>
        <translation>仅用于挖矿</translation>
    </message>
    <message>
        <source>Unlock wallet</source>
        <translation>解锁钱包</translation>
    </message>
    <message>
        <source>This operation needs your wallet passphrase to unlock the wallet.</source>
        <translation>此操作需要您首先使用密码解锁该钱包。</translation>
    </message>
    <message>
        <source>Change passphrase</source>
        <translation>更改密码</translation>
    </message>
    <message>
        <source>Enter the old and new passphrase to the wallet.</source>
        <translation>请输入该钱包的旧密码与新密码。</translation>
    </message>
    <message>
        <source>Decrypt wallet</source>
        <translation>解密钱包</translation>
    </message>
    <message>
        <source>This operation needs your wallet passphrase to decrypt the wallet.</source>
        <translation>此操作需要您首先使用密码解密该钱包。</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Warning: The Caps Lock key is on!</source>
        <translation>警告：大写锁定键处于打开状态！</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Wallet encryption failed</source>
        <translation>钱包加密失败</translation>
    </message>
    <message>
        <source>密码不能少于8位!</source>
        <translation>密码不能少于8位!</translation>
    </message>
    <message>
        <source>The supplied passphrases do not match.</source>
        <translation>密码不匹配。</translation>
    </message>
    <message>
        <source>Wallet encrypted</source>
        <translation>钱包已加密</translation>
    </message>
    <message>
        <source>Wallet passphrase was successfully changed.</source>
        <translation>修改钱包密码成功。</translation>
    </message>
    <message>
        <source>Wallet unlock failed</source>
        <translation>钱包解锁失败</translation>
    </message>
    <message>
        <source>正在等待节点回复...</source>
        <translation>正在等待节点回复...</translation>
    </message>
    <message>
        <source>正在等待节点回复，回复到达后窗口会关闭。</source>
        <translation>正在等待节点回复，回复到达后窗口会关闭。</translation>
    </message>
</context>
<context>
    <name>ChangeDirDialog</name>
    <message>
        <source>原数据目录地址: </source>
        <translation>原数据目录地址: </translation>
    </message>
    <message>
        <source>新数据地址: </source>
        <translation>新数据地址: </translation>
    </message>
    <message>
        <source>(大约需要 60GB 空间)</source>
        <translation>(大约需要 60GB 空间)</translation>
    </message>
    <message>
        <source>注意: 需要长时间</source>
        <translation>注意: 需要长时间</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>更改</source>
        <translation>更改</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>更改数据目录</source>
        <translation>更改数据目录</translation>
    </message>
    <message>
        <source>即将在该目录下创建一个名为 %1 的新目录</source>
        <translation>即将在该目录下创建一个名为 %1 的新目录</translation>
    </message>
    <message>
        <source>提示: 需要较长的时候处理文件，操作过程中请不要关闭界面。</source>
        <translation>提示: 需要较长的时候处理文件，操作过程中请不要关闭界面。</translation>
    </message>
    <message>
        <source>选择数据库目录</source>
        <translation>选择数据库目录</translation>
    </message>
    <message numerus="yes">
        <source>有 %n GB 空闲空间</source>
        <translation>
            <numerusform>有 %n GB 空闲空间</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(需要 %n GB空间)</source>
        <translation>
            <numerusform>(需要 %n GB空间)</numerusform>
        </translation>
    </message>
    <message>
        <source>新目录与原来目录相同，请选择其他目录。</source>
        <translation>新目录与原来目录相同，请选择其他目录。</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>新数据目录不能为空!</source>
        <translation>新数据目录不能为空!</translation>
    </message>
    <message>
        <source>正在处理，请稍等...</source>
        <translation>正在处理，请稍等...</translation>
    </message>
    <message>
        <source>正在处理，请稍等，大约需要 %1 分钟...</source>
        <translation>正在处理，请稍等，大约需要 %1 分钟...</translation>
    </message>
    <message>
        <source>数据迁移成功。</source>
        <translation>数据迁移成功。</translation>
    </message>
    <message>
        <source>数据迁移失败：新目录位于原数据之中，原数据保持不变，新目录未保存。</source>
        <translation>数据迁移失败：新目录位于原数据之中，原数据保持不变，新目录未保存。</translation>
    </message>
    <message>
        <source>数据迁移失败：%1 没有完整拷贝，原数据保持不变，新目录未保存。</source>
        <translation>数据迁移失败：%1 没有完整拷贝，原数据保持不变，新目录未保存。</translation>
    </message>
    <message>
        <source>数据迁移失败：节点没有停止，原数据保持不变，新目录未保存。</source>
        <translation>数据迁移失败：节点没有停止，原数据保持不变，新目录未保存。</translation>
    </message>
</context>
<context>
    <name>CliConsole</name>
    <message>
        <source>控制台</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>清理</source>
        <translation>清理</translation>
    </message>
    <message>
        <source>客户端 %1 秒内没有结束，已被终止。</source>
        <translation>客户端 %1 秒内没有结束，已被终止。</translation>
    </message>
    <message>
        <source>欢迎使用%1RPC控制台。</source>
        <translation>欢迎使用%1RPC控制台。</translation>
    </message>
    <message>
        <source>Use up and down arrows to navigate history, and &lt;b&gt;click clear&lt;/b&gt; to clear screen.</source>
        <translation>使用上下方向键浏览历史，&lt;b&gt;点击清理&lt;/b&gt;清空屏幕。</translation>
    </message>
    <message>
        <source>Type &lt;b&gt;help&lt;/b&gt; for an overview of available commands.</source>
        <translation>输入 &lt;b&gt;help&lt;/b&gt; 查看可用命令的概览。</translation>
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
    <name>CreateSeedUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>区块链钱包不同于传统网站账户，它是基于密码学的去中心化账户系统。</source>
        <translation>区块链钱包不同于传统网站账户，它是基于密码学的去中心化账户系统。</translation>
    </message>
    <message>
        <source>助记词是您钱包的主钥匙，您可以在任何时候用它来重建整个钱包。如果钱包加密密码被遗忘或钱包被销毁，助记词可以用来找回钱包。</source>
        <translation>助记词是您钱包的主钥匙，您可以在任何时候用它来重建整个钱包。如果钱包加密密码被遗忘或钱包被销毁，助记词可以用来找回钱包。</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>为了避免永久丢失您的钱包，您必须自己保管好钱包的助记词和密码，任何意外发生将导致资产丢失，请将助记词准确的抄写到纸上或者其他离线文件中，并存放在只有您知道的安全的地方，千万不要保存到网络上！在任何情况下，助记词和密码都不应该向别人透露。</source>
        <translation>为了避免永久丢失您的钱包，您必须自己保管好钱包的助记词和密码，任何意外发生将导致资产丢失，请将助记词准确的抄写到纸上或者其他离线文件中，并存放在只有您知道的安全的地方，千万不要保存到网络上！在任何情况下，助记词和密码都不应该向别人透露。</translation>
    </message>
    <message>
        <source>助记词（请按顺序记下）</source>
        <translation>助记词（请按顺序记下）</translation>
    </message>
    <message>
        <source>随机刷新</source>
        <translation>随机刷新</translation>
    </message>
    <message>
        <source>          下一步          </source>
        <translation>          下一步          </translation>
    </message>
</context>
<context>
    <name>EditAddressDialog</name>
    <message>
        <source>地址 %1 已在地址簿中。</source>
        <translation>地址 %1 已在地址簿中。</translation>
    </message>
    <message>
        <source>Edit Address</source>
        <translation>编辑地址</translation>
    </message>
    <message>
        <source>&amp;Label</source>
        <translation>标签(&amp;L)</translation>
    </message>
    <message>
        <source>The label associated with this address book entry</source>
        <translation>地址簿内该项目对应的标签</translation>
    </message>
    <message>
        <source>&amp;Address</source>
        <translation>地址(&amp;A)</translation>
    </message>
    <message>
        <source>The address associated with this address book entry. This can only be modified for sending addresses.</source>
        <translation>地址簿内该项目对应的地址。只有“收款人地址”分类下的地址可以修改。</translation>
    </message>
    <message>
        <source>New receiving address</source>
        <translation>新建接收地址</translation>
    </message>
    <message>
        <source>New sending address</source>
        <translation>新建发送地址</translation>
    </message>
    <message>
        <source>Edit receiving address</source>
        <translation>编辑接收地址</translation>
    </message>
    <message>
        <source>Edit sending address</source>
        <translation>编辑发送地址</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>输入的地址&quot;%1&quot;不是有效的%2地址。</source>
        <translation>输入的地址&quot;%1&quot;不是有效的%2地址。</translation>
    </message>
    <message>
        <source>标签不能包含&quot;Deleted&quot;：这样的账户会被隐藏。</source>
        <translation>标签不能包含&quot;Deleted&quot;：这样的账户会被隐藏。</translation>
    </message>
    <message>
        <source>正在等待节点回复...</source>
        <translation>正在等待节点回复...</translation>
    </message>
    <message>
        <source>正在等待节点回复，回复到达后窗口会关闭...</source>
        <translation>正在等待节点回复，回复到达后窗口会关闭...</translation>
    </message>
    <message>
        <source>节点没有应答。</source>
        <translation>节点没有应答。</translation>
    </message>
</context>
<context>
    <name>FriendsAddrListXml</name>
    <message>
        <source>无法写入文件 %1：%2</source>
        <translation>无法写入文件 %1：%2</translation>
    </message>
    <message>
        <source>好友地址文件 %1 不存在。</source>
        <translation>好友地址文件 %1 不存在。</translation>
    </message>
    <message>
        <source>无法读取文件 %1：%2</source>
        <translation>无法读取文件 %1：%2</translation>
    </message>
    <message>
        <source>好友地址文件 %1 已损坏，未作修改。</source>
        <translation>好友地址文件 %1 已损坏，未作修改。</translation>
    </message>
    <message>
        <source>地址 %1 已在地址簿中。</source>
        <translation>地址 %1 已在地址簿中。</translation>
    </message>
    <message>
        <source>地址簿中没有地址 %1。</source>
        <translation>地址簿中没有地址 %1。</translation>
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
    <name>HomepageUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>InputSeedUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>请按顺序点击助记词，以确认你的备份助记词正确！</source>
        <translation>请按顺序点击助记词，以确认你的备份助记词正确！</translation>
    </message>
    <message>
        <source>*助记词错误!</source>
        <translation>*助记词错误!</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>请设置钱包密码（长度8-30位数字和字母的组合）</source>
        <translation>请设置钱包密码（长度8-30位数字和字母的组合）</translation>
    </message>
    <message>
        <source>*密码不能少于8位!</source>
        <translation>*密码不能少于8位!</translation>
    </message>
    <message>
        <source>*密码错误!</source>
        <translation>*密码错误!</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>创建钱包</source>
        <translation>创建钱包</translation>
    </message>
    <message>
        <source>导入钱包</source>
        <translation>导入钱包</translation>
    </message>
    <message>
        <source>请输入钱包助记词, 用空格分隔。</source>
        <translation>请输入钱包助记词, 用空格分隔。</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>请重复密码</source>
        <translation>请重复密码</translation>
    </message>
    <message>
        <source>*节点没有应答，请重试!</source>
        <translation>*节点没有应答，请重试!</translation>
    </message>
    <message>
        <source>节点没有应答。</source>
        <translation>节点没有应答。</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>钱包已保存，但解锁失败：%1
请从“设置”菜单解锁钱包。</source>
        <translation>钱包已保存，但解锁失败：%1
请从“设置”菜单解锁钱包。</translation>
    </message>
    <message>
        <source>正在保存助记词，请稍等...</source>
        <translation>正在保存助记词，请稍等...</translation>
    </message>
    <message>
        <source>节点回复后窗口将关闭。</source>
        <translation>节点回复后窗口将关闭。</translation>
    </message>
    <message>
        <source>节点还没有回复，助记词可能已经保存，正在向节点确认...</source>
        <translation>节点还没有回复，助记词可能已经保存，正在向节点确认...</translation>
    </message>
    <message>
        <source>节点没有应答，正在向节点确认钱包是否已经解锁...</source>
        <translation>节点没有应答，正在向节点确认钱包是否已经解锁...</translation>
    </message>
    <message>
        <source>节点没有应答，正在重试...</source>
        <translation>节点没有应答，正在重试...</translation>
    </message>
    <message>
        <source>助记词已保存，正在解锁钱包，请稍等...</source>
        <translation>助记词已保存，正在解锁钱包，请稍等...</translation>
    </message>
    <message>
        <source>正在创建账户，请稍等...</source>
        <translation>正在创建账户，请稍等...</translation>
    </message>
    <message>
        <source>正在锁定钱包，请稍等...</source>
        <translation>正在锁定钱包，请稍等...</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>标签</translation>
    </message>
</context>
<context>
    <name>IntroDialog</name>
    <message>
        <source>由于这是第一次启动此程序，您可以选择 %1 的数据所存储的位置</source>
        <translation>由于这是第一次启动此程序，您可以选择 %1 的数据所存储的位置</translation>
    </message>
    <message>
        <source>使用默认的数据目录(推荐)</source>
        <translation>使用默认的数据目录(推荐)</translation>
    </message>
    <message>
        <source>使用自定义的数据目录：</source>
        <translation>使用自定义的数据目录：</translation>
    </message>
    <message>
        <source>(大约需要 60GB 空间)</source>
        <translation>(大约需要 60GB 空间)</translation>
    </message>
    <message>
        <source>一个新的数据目录将被创建</source>
        <translation>一个新的数据目录将被创建</translation>
    </message>
    <message>
        <source>是否拷贝钱包数据库(推荐拷贝)</source>
        <translation>是否拷贝钱包数据库(推荐拷贝)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>%1 钱包</source>
        <translation>%1 钱包</translation>
    </message>
    <message>
        <source>欢迎</source>
        <translation>欢迎</translation>
    </message>
    <message>
        <source>即将在该目录下创建一个名为 %1Data 的新目录</source>
        <translation>即将在该目录下创建一个名为 %1Data 的新目录</translation>
    </message>
    <message>
        <source>选择数据库目录</source>
        <translation>选择数据库目录</translation>
    </message>
    <message numerus="yes">
        <source>有 %n GB 空闲空间</source>
        <translation>
            <numerusform>有 %n GB 空闲空间</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(需要 %n GB空间)</source>
        <translation>
            <numerusform>(需要 %n GB空间)</numerusform>
        </translation>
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
    <message>
        <source>正在锁定钱包...</source>
        <translation>正在锁定钱包...</translation>
    </message>
    <message>
        <source>正在切换自动购票...</source>
        <translation>正在切换自动购票...</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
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
    <message>
        <source>另一个节点正在使用节点地址 %1，本钱包的节点无法启动。钱包现在显示的是那个节点的数据；钱包会继续尝试启动自己的节点。</source>
        <translation>另一个节点正在使用节点地址 %1，本钱包的节点无法启动。钱包现在显示的是那个节点的数据；钱包会继续尝试启动自己的节点。</translation>
    </message>
    <message>
        <source>另一个节点（数据目录 %2）正在使用节点地址 %1，本钱包的节点无法启动。钱包现在显示的是那个节点的数据；钱包会继续尝试启动自己的节点。</source>
        <translation>另一个节点（数据目录 %2）正在使用节点地址 %1，本钱包的节点无法启动。钱包现在显示的是那个节点的数据；钱包会继续尝试启动自己的节点。</translation>
    </message>
    <message>
        <source>节点没有按时关闭，钱包已强制结束节点。</source>
        <translation>节点没有按时关闭，钱包已强制结束节点。</translation>
    </message>
    <message>
        <source>节点没有关闭，仍在运行；新的设置要等节点下次启动后才生效。</source>
        <translation>节点没有关闭，仍在运行；新的设置要等节点下次启动后才生效。</translation>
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
    <name>OfflineMiningDialog</name>
    <message>
        <source>请确认钱包已经解锁！</source>
        <translation>请确认钱包已经解锁！</translation>
    </message>
    <message>
        <source>离线钱包地址: </source>
        <translation>离线钱包地址: </translation>
    </message>
    <message>
        <source>被授权钱包地址: </source>
        <translation>被授权钱包地址: </translation>
    </message>
    <message>
        <source>授权数量: </source>
        <translation>授权数量: </translation>
    </message>
    <message>
        <source>绑定交易: </source>
        <translation>绑定交易: </translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>转账交易: </source>
        <translation>转账交易: </translation>
    </message>
    <message>
        <source>离线挖矿授权</source>
        <translation>离线挖矿授权</translation>
    </message>
    <message>
        <source>生成</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>保存授权交易和转账交易信息</source>
        <translation>保存授权交易和转账交易信息</translation>
    </message>
    <message>
        <source>Config Files (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>无法保存文件 %1：%2</source>
        <translation>无法保存文件 %1：%2</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>输入项不能为空!</source>
        <translation>输入项不能为空!</translation>
    </message>
    <message>
        <source>输入的地址&quot;%1&quot;不是有效的%2地址。</source>
        <translation>输入的地址&quot;%1&quot;不是有效的%2地址。</translation>
    </message>
    <message>
        <source>授权数量无效!</source>
        <translation>授权数量无效!</translation>
    </message>
</context>
<context>
    <name>PendingRequest</name>
    <message>
        <source>节点还没有回复，这项操作可能已经完成。回复到达后钱包会照常处理，请不要重复操作。</source>
        <translation>节点还没有回复，这项操作可能已经完成。回复到达后钱包会照常处理，请不要重复操作。</translation>
    </message>
</context>
<context>
    <name>QRImageWidget</name>
    <message>
        <source>保存二维码</source>
        <translation>保存二维码</translation>
    </message>
    <message>
        <source>拷贝二维码</source>
        <translation>拷贝二维码</translation>
    </message>
    <message>
        <source>PNG Image (*.png)</source>
        <translation>PNG 图像 (*.png)</translation>
    </message>
    <message>
        <source>无法保存图片到 %1。</source>
        <translation>无法保存图片到 %1。</translation>
    </message>
</context>
<context>
    <name>ReceiveRequestDialog</name>
    <message>
        <source>QR Code</source>
        <translation>二维码</translation>
    </message>
    <message>
        <source>拷贝地址</source>
        <translation>拷贝地址</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>Resulting URI too long, try to reduce the text for label / message.</source>
        <translation>生成的 URI 太长，请尝试减少标签或消息的文本。</translation>
    </message>
    <message>
        <source>Error encoding URI into QR Code.</source>
        <translation>将 URI 编码为二维码时出错。</translation>
    </message>
    <message>
        <source>请注意：<byte value="xd"/>
严禁向该地址转入非该钱包资产，误转入的其他资产将无法找回；<byte value="xd"/>
需要 12 个网络确认后才能到账，最低手续费 0.001。</source>
        <translation>请注意：<byte value="xd"/>
严禁向该地址转入非该钱包资产，误转入的其他资产将无法找回；<byte value="xd"/>
需要 12 个网络确认后才能到账，最低手续费 0.001。</translation>
    </message>
    <message>
        <source> 充币</source>
        <translation> 充币</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>SeedUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>%1钱包-正式版 %2</source>
        <translation>%1钱包-正式版 %2</translation>
    </message>
    <message>
        <source>创建钱包</source>
        <translation>创建钱包</translation>
    </message>
    <message>
        <source>导入钱包</source>
        <translation>导入钱包</translation>
    </message>
</context>
<context>
    <name>StatusBarUI</name>
    <message>
        <source>Synchronizing with network...</source>
        <translation>正在与网络同步...</translation>
    </message>
    <message>
        <source>当前/最新高度:000000/000000</source>
        <translation>当前/最新高度:000000/000000</translation>
    </message>
    <message>
        <source>当前/最新高度: </source>
        <translation>当前/最新高度: </translation>
    </message>
    <message>
        <source>可以对其他节点提供服务</source>
        <translation>可以对其他节点提供服务</translation>
    </message>
    <message>
        <source>不可以对其他节点提供服务</source>
        <translation>不可以对其他节点提供服务</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>AutoMining failed</source>
        <translation>自动购票失败</translation>
    </message>
    <message>
        <source>请设置当前时间与网络时间同步!</source>
        <translation>请设置当前时间与网络时间同步!</translation>
    </message>
    <message>
        <source>数据库损坏，请删除数据库重新同步数据!</source>
        <translation>数据库损坏，请删除数据库重新同步数据!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>已是最新</translation>
    </message>
    <message>
        <source>Downloaded %1 blocks of transaction history.</source>
        <translation>已下载 %1 个区块的交易记录</translation>
    </message>
    <message>
        <source>Catching up...</source>
        <translation>更新中...</translation>
    </message>
    <message>
        <source>Downloaded %1 of %2 blocks of transaction history (%3% done).</source>
        <translation>交易记录已下载%3% (%1 / %2 个区块)</translation>
    </message>
    <message numerus="yes">
        <source>与%1网络建立了 %n 个连接</source>
        <translation>
            <numerusform>与%1网络建立了 %n 个连接</numerusform>
        </translation>
    </message>
    <message>
        <source>Wallet is &lt;b&gt;encrypted&lt;/b&gt; and currently &lt;b&gt;locked&lt;/b&gt;</source>
        <translation>钱包已被&lt;b&gt;加密&lt;/b&gt;，当前为&lt;b&gt;锁定&lt;/b&gt;状态</translation>
    </message>
    <message>
        <source>Wallet is &lt;b&gt;encrypted&lt;/b&gt; and currently &lt;b&gt;unlocked&lt;/b&gt;</source>
        <translation>钱包已被&lt;b&gt;加密&lt;/b&gt;，当前为&lt;b&gt;解锁&lt;/b&gt;状态</translation>
    </message>
    <message>
        <source>Not staking, because there is no automatic mining, click Settings to open automatic mining</source>
        <translation>未进行挖矿，因为没有开启自动购票，点击设置开启自动购票</translation>
    </message>
    <message>
        <source>Not staking, because wallet is locked</source>
        <translation>未进行挖矿，因为钱包已锁定</translation>
    </message>
    <message>
        <source>Not staking, because wallet is offline</source>
        <translation>未进行挖矿，因为钱包处于离线状态</translation>
    </message>
    <message>
        <source>Not staking, because wallet is syncing</source>
        <translation>未进行挖矿，因为钱包正在同步</translation>
    </message>
    <message>
        <source>Not staking, because you don&apos;t have enough tickets</source>
        <translation>未进行挖矿，因为没有足够的票</translation>
    </message>
    <message>
        <source>Staking, %1 mining tickets</source>
        <translation>挖矿中,有 %1 张票正在挖矿</translation>
    </message>
    <message>
        <source>Not staking</source>
        <translation>未进行挖矿</translation>
    </message>
</context>
<context>
    <name>SwitchCreateSeedUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>TransactionDescDialog</name>
    <message>
        <source>Transaction details</source>
        <translation>交易细节</translation>
    </message>
    <message>
        <source>This pane shows a detailed description of the transaction</source>
        <translation>当前面板显示了交易的详细信息</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>(contract)</source>
        <translation>(合约)</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>挖矿生成</source>
        <translation>挖矿生成</translation>
    </message>
    <message>
        <source>来自</source>
        <translation>来自</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>收入</source>
        <translation>收入</translation>
    </message>
    <message>
        <source>交易费</source>
        <translation>交易费</translation>
    </message>
    <message>
        <source>净额</source>
        <translation>净额</translation>
    </message>
    <message>
        <source>支出</source>
        <translation>支出</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>执行器</source>
        <translation>执行器</translation>
    </message>
    <message>
        <source>调用函数</source>
        <translation>调用函数</translation>
    </message>
    <message>
        <source>错误信息</source>
        <translation>错误信息</translation>
    </message>
    <message>
        <source>交易哈希</source>
        <translation>交易哈希</translation>
    </message>
    <message>
        <source>自己的地址</source>
        <translation>自己的地址</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>好友的地址</source>
        <translation>好友的地址</translation>
    </message>
</context>
<context>
    <name>TransactionsListModel</name>
    <message>
        <source>挖矿所得</source>
        <translation>挖矿所得</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>冻结挖矿</source>
        <translation>冻结挖矿</translation>
    </message>
    <message>
        <source>接收</source>
        <translation>接收</translation>
    </message>
    <message>
        <source>挖矿取回</source>
        <translation>挖矿取回</translation>
    </message>
    <message>
        <source>到自己</source>
        <translation>到自己</translation>
    </message>
    <message>
        <source>钱包找回通知</source>
        <translation>钱包找回通知</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>购票成功</source>
        <translation>购票成功</translation>
    </message>
    <message>
        <source>关闭选票</source>
        <translation>关闭选票</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>其他</translation>
    </message>
</context>
<context>
    <name>TransactionsListUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Transaction records</source>
        <translation>交易记录</translation>
    </message>
    <message>
        <source>(out of sync)</source>
        <translation>(数据未同步)</translation>
    </message>
    <message>
        <source>Out Put</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>  to  </source>
        <translation>至</translation>
    </message>
    <message>
        <source>首页</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>out of sync</source>
        <translation>数据未同步</translation>
    </message>
    <message>
        <source>交易记录加载失败: %1</source>
        <translation>交易记录加载失败: %1</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>本周</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>本月</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>上月</translation>
    </message>
    <message>
        <source>This year</source>
        <translation>今年</translation>
    </message>
    <message>
        <source>Range...</source>
        <translation>范围...</translation>
    </message>
    <message>
        <source>Received with</source>
        <translation>接收于</translation>
    </message>
    <message>
        <source>Sent to</source>
        <translation>发送给</translation>
    </message>
    <message>
        <source>To yourself</source>
        <translation>到自己</translation>
    </message>
    <message>
        <source>Mined</source>
        <translation>挖矿所得</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>Back Notify</source>
        <translation>钱包找回通知</translation>
    </message>
    <message>
        <source>Enter address or label to search</source>
        <translation>输入地址或标签进行搜索</translation>
    </message>
    <message>
        <source>Min amount</source>
        <translation>最小金额</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>复制地址</translation>
    </message>
    <message>
        <source>Copy label</source>
        <translation>复制标签</translation>
    </message>
    <message>
        <source>Copy amount</source>
        <translation>复制金额</translation>
    </message>
    <message>
        <source>Copy transaction ID</source>
        <translation>复制交易编号</translation>
    </message>
    <message>
        <source>Edit label</source>
        <translation>编辑标签</translation>
    </message>
    <message>
        <source>Export Transaction Data</source>
        <translation>输出交易数据</translation>
    </message>
    <message>
        <source>Comma separated file (*.csv)</source>
        <translation>逗号分隔文件 (*.csv)</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Error exporting</source>
        <translation>导出错误</translation>
    </message>
    <message>
        <source>Could not write to file %1.</source>
        <translation>无法写入文件 %1 。</translation>
    </message>
</context>
<context>
    <name>TxViewItemDelegate</name>
    <message>
        <source>可用</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>详情</translation>
    </message>
</context>
<context>
    <name>WalletSendUI</name>
    <message>
        <source>Wallet</source>
        <translation>钱包</translation>
    </message>
    <message>
        <source>(out of sync)</source>
        <translation>(未同步)</translation>
    </message>
    <message>
        <source>时间误差: %1 秒</source>
        <translation>时间误差: %1 秒</translation>
    </message>
    <message>
        <source>Your current total balance</source>
        <translation>您当前的总余额</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>总额</translation>
    </message>
    <message>
        <source>Your current spendable balance</source>
        <translation>您当前可用的余额</translation>
    </message>
    <message>
        <source>Spendable</source>
        <translation>可用余额</translation>
    </message>
    <message>
        <source>Total of coins that was staked, and do not yet count toward the current balance</source>
        <translation>已挖矿但尚未计入当前余额的币总额</translation>
    </message>
    <message>
        <source>Stake</source>
        <translation>挖矿确认</translation>
    </message>
    <message>
        <source>Frozen</source>
        <translation>挖矿冻结金额</translation>
    </message>
    <message>
        <source>Total of transactions that have yet to be confirmed, and do not yet count toward the current balance</source>
        <translation>尚未确认、尚未计入当前余额的交易总额</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>未确认</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>手续费仅 %1 %2</source>
        <translation>手续费仅 %1 %2</translation>
    </message>
    <message>
        <source>From: </source>
        <translation>付款地址: </translation>
    </message>
    <message>
        <source>Pay To:</source>
        <translation>收款地址:</translation>
    </message>
    <message>
        <source>Choose address from address book</source>
        <translation>从地址簿选择地址</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>备注：</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>金额:</translation>
    </message>
    <message>
        <source>Clear &amp;All</source>
        <translation>清空(&amp;A)</translation>
    </message>
    <message>
        <source>S&amp;end</source>
        <translation>发送(&amp;E)</translation>
    </message>
    <message>
        <source>输入发送交易的备注信息</source>
        <translation>输入发送交易的备注信息</translation>
    </message>
    <message>
        <source>输入%1地址(例如：1B9do9PHjcxYJyt6FRv3zDzCCAxe85GqhG)</source>
        <translation>输入%1地址(例如：1B9do9PHjcxYJyt6FRv3zDzCCAxe85GqhG)</translation>
    </message>
    <message>
        <source>out of sync</source>
        <translation>未同步</translation>
    </message>
    <message>
        <source>总额 (%1)</source>
        <translation>总额 (%1)</translation>
    </message>
    <message>
        <source>可用余额 (%1)</source>
        <translation>可用余额 (%1)</translation>
    </message>
    <message>
        <source>挖矿冻结金额 (%1)</source>
        <translation>挖矿冻结金额 (%1)</translation>
    </message>
    <message>
        <source>挖矿确认 (%1)</source>
        <translation>挖矿确认 (%1)</translation>
    </message>
    <message>
        <source>手续费仅 %1 </source>
        <translation>手续费仅 %1 </translation>
    </message>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>钱包未同步成功，请稍等！</source>
        <translation>钱包未同步成功，请稍等！</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 %2&lt;/b&gt; to %3 (%4)</source>
        <translation>&lt;b&gt;%1 %2&lt;/b&gt; 发送到 %3 (%4)</translation>
    </message>
    <message>
        <source>Confirm send coins</source>
        <translation>确认发送</translation>
    </message>
    <message>
        <source>Are you sure you want to send %1?</source>
        <translation>确定要发送 %1 吗?</translation>
    </message>
    <message>
        <source> and </source>
        <translation> 和 </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>钱包只解锁买票挖矿功能，请先解锁！</source>
        <translation>钱包只解锁买票挖矿功能，请先解锁！</translation>
    </message>
    <message>
        <source>钱包当前是加密状态，请先解锁！</source>
        <translation>钱包当前是加密状态，请先解锁！</translation>
    </message>
    <message>
        <source>发送成功，等区块链确认后，等待列表中刷新!</source>
        <translation>发送成功，等区块链确认后，等待列表中刷新!</translation>
    </message>
    <message>
        <source>正在发送...</source>
        <translation>正在发送...</translation>
    </message>
    <message>
        <source>节点还没有回复这笔转账，转账可能已经发出。回复到达后钱包会照常处理，在此之前不能再次发送，请查看交易记录。</source>
        <translation>节点还没有回复这笔转账，转账可能已经发出。回复到达后钱包会照常处理，在此之前不能再次发送，请查看交易记录。</translation>
    </message>
    <message>
        <source>节点没有回复这笔转账，转账可能已经发出，也可能没有。请先查看交易记录，再决定是否重新发送。</source>
        <translation>节点没有回复这笔转账，转账可能已经发出，也可能没有。请先查看交易记录，再决定是否重新发送。</translation>
    </message>
</context>
<context>
    <name>veifySeedDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>请输入钱包助记词, 用空格分隔。</source>
        <translation>请输入钱包助记词, 用空格分隔。</translation>
    </message>
    <message>
        <source>助记词：</source>
        <translation>助记词：</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>验证</translation>
    </message>
    <message>
        <source>验证助记词</source>
        <translation>验证助记词</translation>
    </message>
    <message>
        <source>助记词不能为空!</source>
        <translation>助记词不能为空!</translation>
    </message>
    <message>
        <source>密码不能为空!</source>
        <translation>密码不能为空!</translation>
    </message>
    <message>
        <source>正在验证中...</source>
        <translation>正在验证中...</translation>
    </message>
    <message>
        <source>未能恢复钱包的挖矿解锁状态：%1</source>
        <translation>未能恢复钱包的挖矿解锁状态：%1</translation>
    </message>
    <message>
        <source>验证通过</source>
        <translation>验证通过</translation>
    </message>
    <message>
        <source>验证失败</source>
        <translation>验证失败</translation>
    </message>
    <message>
        <source>钱包锁定失败，钱包仍处于解锁状态：%1</source>
        <translation>钱包锁定失败，钱包仍处于解锁状态：%1</translation>
    </message>
    <message>
        <source>节点没有应答。</source>
        <translation>节点没有应答。</translation>
    </message>
    <message>
        <source>正在恢复钱包的锁定状态...</source>
        <translation>正在恢复钱包的锁定状态...</translation>
    </message>
    <message>
        <source>正在等待节点回复，回复到达后窗口会关闭。</source>
        <translation>正在等待节点回复，回复到达后窗口会关闭。</translation>
    </message>
</context>
</TS>
