<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;客户端版本:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;version: &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>关于%1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>版权所有 © 2026 %1 开发者</source>
        <translation>Copyright © 2026 The %1 developers</translation>
    </message>
    <message>
        <source>节点框架源代码: %1</source>
        <translation>Source code of the node framework: %1</translation>
    </message>
    <message>
        <source>官方网站 和 文档地址: %1</source>
        <translation>Official website and documentation: %1</translation>
    </message>
    <message>
        <source>版本获取失败，请在控制台输入 version 获取版本</source>
        <translation>Version acquisition failed. Please enter version to get version in the console.</translation>
    </message>
    <message>
        <source>开放、安全的权益证明网络</source>
        <translation>An open, secure proof-of-stake network</translation>
    </message>
</context>
<context>
    <name>AddressListUI</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>address</source>
        <translation>address</translation>
    </message>
    <message>
        <source>Out Put</source>
        <translation>Out Put</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>error</translation>
    </message>
    <message>
        <source>设置挖矿地址失败,%1</source>
        <translation>Failed to set mining address, %1 </translation>
    </message>
    <message>
        <source>提示</source>
        <translation>note</translation>
    </message>
    <message>
        <source>设置挖矿地址成功</source>
        <translation>Set mining address successfully</translation>
    </message>
    <message>
        <source>My address</source>
        <translation>My address</translation>
    </message>
    <message>
        <source>Friends address</source>
        <translation>Friends address</translation>
    </message>
    <message>
        <source>Copy &amp;Label</source>
        <translation>Copy &amp;Label</translation>
    </message>
    <message>
        <source>&amp;Copy Address</source>
        <translation>&amp;Copy Address</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>conceal</translation>
    </message>
    <message>
        <source>正在隐藏...</source>
        <translation>hiding...</translation>
    </message>
    <message>
        <source>&amp;Set Minging</source>
        <translation>&amp;Set Minging</translation>
    </message>
    <message>
        <source>新建地址失败</source>
        <translation>New address failed</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>airdropaddr 地址不能设置为挖矿地址!</source>
        <translation>Airdropaddr address cannot be set to mine address!</translation>
    </message>
    <message>
        <source>空投地址不可用于转账、挖矿等操作!</source>
        <translation>空投地址不可用于转账、挖矿等操作!</translation>
    </message>
    <message>
        <source>Export Address Book Data</source>
        <translation>Export Address Book Data</translation>
    </message>
    <message>
        <source>Comma separated file (*.csv)</source>
        <translation>Comma separated file (*.csv)</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>label</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>address</translation>
    </message>
    <message>
        <source>可用金额 (单位：%1)</source>
        <translation>Available amount (unit:%1)</translation>
    </message>
    <message>
        <source>冻结金额 (单位：%1)</source>
        <translation>Frozen amount (unit:%1)</translation>
    </message>
    <message>
        <source>Error exporting</source>
        <translation>Error exporting</translation>
    </message>
    <message>
        <source>Could not write to file %1.</source>
        <translation>Could not write to file %1.</translation>
    </message>
    <message>
        <source>无法读取好友地址文件 %1。该文件保持原样，未作修改。</source>
        <translation>The friends address file %1 could not be read. It was left as it is.</translation>
    </message>
</context>
<context>
    <name>AddressTableModel</name>
    <message>
        <source>Label</source>
        <translation>Label</translation>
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
        <translation>Passphrase Dialog</translation>
    </message>
    <message>
        <source>Enter passphrase</source>
        <translation>Enter passphrase</translation>
    </message>
    <message>
        <source>New passphrase</source>
        <translation>New passphrase</translation>
    </message>
    <message>
        <source>Repeat new passphrase</source>
        <translation>Repeat new passphrase</translation>
    </message>
    <message>
        <source>Serves to disable the trivial sendmoney when OS account compromised. Provides no real security.</source>
        <translation>Serves to disable the trivial sendmoney when OS account compromised. Provides no real security.</translation>
    </message>
    <message>
        <source>For staking only</source>
        <translation>For staking only</translation>
    </message>
    <message>
        <source>Unlock wallet</source>
        <translation>Unlock wallet</translation>
    </message>
    <message>
        <source>This operation needs your wallet passphrase to unlock the wallet.</source>
        <translation>This operation needs your wallet passphrase to unlock the wallet.</translation>
    </message>
    <message>
        <source>Change passphrase</source>
        <translation>Change passphrase</translation>
    </message>
    <message>
        <source>Enter the old and new passphrase to the wallet.</source>
        <translation>Enter the old and new passphrase to the wallet.</translation>
    </message>
    <message>
        <source>Decrypt wallet</source>
        <translation>Decrypt wallet</translation>
    </message>
    <message>
        <source>This operation needs your wallet passphrase to decrypt the wallet.</source>
        <translation>This operation needs your wallet passphrase to decrypt the wallet.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>Warning: The Caps Lock key is on!</source>
        <translation>Warning: The Caps Lock key is on!</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>Wallet encryption failed</source>
        <translation>Wallet encryption failed</translation>
    </message>
    <message>
        <source>密码不能少于8位!</source>
        <translation>Password no less than 8 character</translation>
    </message>
    <message>
        <source>The supplied passphrases do not match.</source>
        <translation>The supplied passphrases do not match.</translation>
    </message>
    <message>
        <source>Wallet encrypted</source>
        <translation>Wallet encrypted</translation>
    </message>
    <message>
        <source>Wallet passphrase was successfully changed.</source>
        <translation>Wallet passphrase was successfully changed.</translation>
    </message>
    <message>
        <source>Wallet unlock failed</source>
        <translation>Wallet unlock failed</translation>
    </message>
    <message>
        <source>正在等待节点回复...</source>
        <translation>Waiting for the node's answer...</translation>
    </message>
    <message>
        <source>正在等待节点回复，回复到达后窗口会关闭。</source>
        <translation>Waiting for the node's answer; the window closes once it comes.</translation>
    </message>
</context>
<context>
    <name>ChangeDirDialog</name>
    <message>
        <source>原数据目录地址: </source>
        <translation>Original data directory address:</translation>
    </message>
    <message>
        <source>新数据地址: </source>
        <translation>New data address:</translation>
    </message>
    <message>
        <source>(大约需要 60GB 空间)</source>
        <translation>(About 60GB of space needed)</translation>
    </message>
    <message>
        <source>注意: 需要长时间</source>
        <translation>Note: this takes a long time</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>finish</translation>
    </message>
    <message>
        <source>更改</source>
        <translation>change</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>close</translation>
    </message>
    <message>
        <source>更改数据目录</source>
        <translation>Change data directory</translation>
    </message>
    <message>
        <source>即将在该目录下创建一个名为 %1 的新目录</source>
        <translation>A new directory named %1 will be created under this directory</translation>
    </message>
    <message>
        <source>提示: 需要较长的时候处理文件，操作过程中请不要关闭界面。</source>
        <translation>Note: processing the files takes a long time. Please do not close this window meanwhile.</translation>
    </message>
    <message>
        <source>选择数据库目录</source>
        <translation>Choose data directory</translation>
    </message>
    <message numerus="yes">
        <source>有 %n GB 空闲空间</source>
        <translation>
            <numerusform>%n GB of free space available</numerusform>
            <numerusform>%n GB of free space available</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(需要 %n GB空间)</source>
        <translation>
            <numerusform>(%n GB of space needed)</numerusform>
            <numerusform>(%n GB of space needed)</numerusform>
        </translation>
    </message>
    <message>
        <source>新目录与原来目录相同，请选择其他目录。</source>
        <translation>The new directory is the same as the original one. Please choose another directory.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>新数据目录不能为空!</source>
        <translation>The new data directory cannot be empty!</translation>
    </message>
    <message>
        <source>正在处理，请稍等...</source>
        <translation>Just a moment, please...</translation>
    </message>
    <message>
        <source>正在处理，请稍等，大约需要 %1 分钟...</source>
        <translation>Just a moment, please. It takes about %1 minute...</translation>
    </message>
    <message>
        <source>数据迁移成功。</source>
        <translation>Data migration was successful.</translation>
    </message>
    <message>
        <source>数据迁移失败：新目录位于原数据之中，原数据保持不变，新目录未保存。</source>
        <translation>Data migration failed: the new directory lies inside the original data. The original data is unchanged and the new directory was not saved.</translation>
    </message>
    <message>
        <source>数据迁移失败：%1 没有完整拷贝，原数据保持不变，新目录未保存。</source>
        <translation>Data migration failed: %1 could not be copied completely. The original data is unchanged and the new directory was not saved.</translation>
    </message>
    <message>
        <source>数据迁移失败：节点没有停止，原数据保持不变，新目录未保存。</source>
        <translation>Data migration failed: the node did not stop. The original data is unchanged and the new directory was not saved.</translation>
    </message>
</context>
<context>
    <name>CliConsole</name>
    <message>
        <source>控制台</source>
        <translation>console</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>send</translation>
    </message>
    <message>
        <source>清理</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>客户端 %1 秒内没有结束，已被终止。</source>
        <translation>The client did not finish within %1 seconds and was ended.</translation>
    </message>
    <message>
        <source>欢迎使用%1RPC控制台。</source>
        <translation>Welcome to the %1 console.</translation>
    </message>
    <message>
        <source>Use up and down arrows to navigate history, and &lt;b&gt;click clear&lt;/b&gt; to clear screen.</source>
        <translation>Use up and down arrows to navigate history, and &lt;b&gt;click clear&lt;/b&gt; to clear screen.</translation>
    </message>
    <message>
        <source>Type &lt;b&gt;help&lt;/b&gt; for an overview of available commands.</source>
        <translation>Type &lt;b&gt;help&lt;/b&gt; for an overview of available commands.</translation>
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
    <name>CoinAmountField</name>
    <message>
        <source>全部</source>
        <translation>all</translation>
    </message>
    <message>
        <source>可发送: </source>
        <translation>available to transfer: </translation>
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
        <translation>Block chain wallet differs from traditional website account, since it is decentralized accounting system based on cryptography.</translation>
    </message>
    <message>
        <source>助记词是您钱包的主钥匙，您可以在任何时候用它来重建整个钱包。如果钱包加密密码被遗忘或钱包被销毁，助记词可以用来找回钱包。</source>
        <translation>Seed is the main key to your wallet, and you can use it at any time to rebuild your entire wallet. If the wallet password is forgotten or the wallet is destroyed, the seed can be used to retrieve the wallet.</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>为了避免永久丢失您的钱包，您必须自己保管好钱包的助记词和密码，任何意外发生将导致资产丢失，请将助记词准确的抄写到纸上或者其他离线文件中，并存放在只有您知道的安全的地方，千万不要保存到网络上！在任何情况下，助记词和密码都不应该向别人透露。</source>
        <translation>In order to avoid permanently losing your wallet, you must take care of your wallet&apos;s seed and password. Any unexpected occurrence will result in the loss of your assets.Please copy the seed to the paper or other offline files, and put them in a safe place that you know only. Don&apos;t save them on the Internet! In any case, the seed and password should not be disclosed to others.</translation>
    </message>
    <message>
        <source>助记词（请按顺序记下）</source>
        <translation>seed (please memorize in order)</translation>
    </message>
    <message>
        <source>随机刷新</source>
        <translation>random refresh</translation>
    </message>
    <message>
        <source>          下一步          </source>
        <translation>next</translation>
    </message>
</context>
<context>
    <name>EditAddressDialog</name>
    <message>
        <source>地址 %1 已在地址簿中。</source>
        <translation>The address %1 is already in the address book.</translation>
    </message>
    <message>
        <source>Edit Address</source>
        <translation>Edit Address</translation>
    </message>
    <message>
        <source>&amp;Label</source>
        <translation>&amp;Label</translation>
    </message>
    <message>
        <source>The label associated with this address book entry</source>
        <translation>The label associated with this address book entry</translation>
    </message>
    <message>
        <source>&amp;Address</source>
        <translation>&amp;Address</translation>
    </message>
    <message>
        <source>The address associated with this address book entry. This can only be modified for sending addresses.</source>
        <translation>The address associated with this address book entry. This can only be modified for sending addresses.</translation>
    </message>
    <message>
        <source>New receiving address</source>
        <translation>New receiving address</translation>
    </message>
    <message>
        <source>New sending address</source>
        <translation>New sending address</translation>
    </message>
    <message>
        <source>Edit receiving address</source>
        <translation>Edit receiving address</translation>
    </message>
    <message>
        <source>Edit sending address</source>
        <translation>Edit sending address</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>输入的地址&quot;%1&quot;不是有效的%2地址。</source>
        <translation>The entered address &quot;%1&quot; is not a valid %2 address.</translation>
    </message>
    <message>
        <source>标签不能包含&quot;Deleted&quot;：这样的账户会被隐藏。</source>
        <translation>A label cannot contain &quot;Deleted&quot;: such an account is hidden.</translation>
    </message>
    <message>
        <source>正在等待节点回复...</source>
        <translation>Waiting for the node's answer...</translation>
    </message>
    <message>
        <source>正在等待节点回复，回复到达后窗口会关闭...</source>
        <translation>Waiting for the node's answer; the window closes when it comes...</translation>
    </message>
    <message>
        <source>节点没有应答。</source>
        <translation>The node did not answer.</translation>
    </message>
</context>
<context>
    <name>FriendsAddrListXml</name>
    <message>
        <source>无法写入文件 %1：%2</source>
        <translation>Cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>好友地址文件 %1 不存在。</source>
        <translation>The friends address file %1 does not exist.</translation>
    </message>
    <message>
        <source>无法读取文件 %1：%2</source>
        <translation>Cannot read the file %1: %2</translation>
    </message>
    <message>
        <source>好友地址文件 %1 已损坏，未作修改。</source>
        <translation>The friends address file %1 is damaged; it was left unchanged.</translation>
    </message>
    <message>
        <source>地址 %1 已在地址簿中。</source>
        <translation>The address %1 is already in the address book.</translation>
    </message>
    <message>
        <source>地址簿中没有地址 %1。</source>
        <translation>The address book holds no address %1.</translation>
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
        <translation>Please click the seed in order to confirm that your backup seed is correct!</translation>
    </message>
    <message>
        <source>*助记词错误!</source>
        <translation>* seed error!</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>请设置钱包密码（长度8-30位数字和字母的组合）</source>
        <translation>Please set your wallet password (Combination of 8-32 digits and letters)</translation>
    </message>
    <message>
        <source>*密码不能少于8位!</source>
        <translation>* password cannot be less than 8 bits!</translation>
    </message>
    <message>
        <source>*密码错误!</source>
        <translation>* password error!</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>prev</translation>
    </message>
    <message>
        <source>创建钱包</source>
        <translation>create wallet</translation>
    </message>
    <message>
        <source>导入钱包</source>
        <translation>Import wallet</translation>
    </message>
    <message>
        <source>请输入钱包助记词, 用空格分隔。</source>
        <translation>Please enter your wallet mnemonic, separated by Spaces.</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Please enter password</translation>
    </message>
    <message>
        <source>请重复密码</source>
        <translation>Please repeat the password</translation>
    </message>
    <message>
        <source>*节点没有应答，请重试!</source>
        <translation>* the node did not answer, please try again!</translation>
    </message>
    <message>
        <source>节点没有应答。</source>
        <translation>The node did not answer.</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Tip</translation>
    </message>
    <message>
        <source>钱包已保存，但解锁失败：%1
请从“设置”菜单解锁钱包。</source>
        <translation>The wallet was saved, but unlocking it failed: %1
Please unlock the wallet from the Settings menu.</translation>
    </message>
    <message>
        <source>正在保存助记词，请稍等...</source>
        <translation>Saving the mnemonic, please wait...</translation>
    </message>
    <message>
        <source>节点回复后窗口将关闭。</source>
        <translation>The window closes once the node has answered.</translation>
    </message>
    <message>
        <source>节点还没有回复，助记词可能已经保存，正在向节点确认...</source>
        <translation>The node has not answered yet; the mnemonic may already be saved. Asking the node...</translation>
    </message>
    <message>
        <source>节点没有应答，正在向节点确认钱包是否已经解锁...</source>
        <translation>The node did not answer; asking the node whether the wallet was unlocked...</translation>
    </message>
    <message>
        <source>节点没有应答，正在重试...</source>
        <translation>The node does not answer; trying again...</translation>
    </message>
    <message>
        <source>助记词已保存，正在解锁钱包，请稍等...</source>
        <translation>The mnemonic is saved; unlocking the wallet, please wait...</translation>
    </message>
    <message>
        <source>正在创建账户，请稍等...</source>
        <translation>Creating the accounts, please wait...</translation>
    </message>
    <message>
        <source>正在锁定钱包，请稍等...</source>
        <translation>Locking the wallet, please wait...</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>label</translation>
    </message>
</context>
<context>
    <name>IntroDialog</name>
    <message>
        <source>由于这是第一次启动此程序，您可以选择 %1 的数据所存储的位置</source>
        <translation>As this is the first time the program is launched, you can choose where %1 will store its data.</translation>
    </message>
    <message>
        <source>使用默认的数据目录(推荐)</source>
        <translation>Use the default data directory (recommended)</translation>
    </message>
    <message>
        <source>使用自定义的数据目录：</source>
        <translation>Use a custom data directory:</translation>
    </message>
    <message>
        <source>(大约需要 60GB 空间)</source>
        <translation>(About 60GB of space needed)</translation>
    </message>
    <message>
        <source>一个新的数据目录将被创建</source>
        <translation>A new data directory will be created</translation>
    </message>
    <message>
        <source>是否拷贝钱包数据库(推荐拷贝)</source>
        <translation>Whether to copy wallet database (recommended copy)</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>%1 钱包</source>
        <translation>%1 wallet</translation>
    </message>
    <message>
        <source>欢迎</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>即将在该目录下创建一个名为 %1Data 的新目录</source>
        <translation>A new directory named %1Data will be created under this directory</translation>
    </message>
    <message>
        <source>选择数据库目录</source>
        <translation>Choose data directory</translation>
    </message>
    <message numerus="yes">
        <source>有 %n GB 空闲空间</source>
        <translation>
            <numerusform>%n GB of free space available</numerusform>
            <numerusform>%n GB of free space available</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(需要 %n GB空间)</source>
        <translation>
            <numerusform>(%n GB of space needed)</numerusform>
            <numerusform>(%n GB of space needed)</numerusform>
        </translation>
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
    <message>
        <source>正在锁定钱包...</source>
        <translation>Locking the wallet...</translation>
    </message>
    <message>
        <source>正在切换自动购票...</source>
        <translation>Switching automatic ticket buying...</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>note</translation>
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
    <message>
        <source>另一个节点正在使用节点地址 %1，本钱包的节点无法启动。钱包现在显示的是那个节点的数据；钱包会继续尝试启动自己的节点。</source>
        <translation>Another node is using the node address %1, so this wallet&apos;s node cannot start. What the wallet shows now comes from that node; the wallet keeps trying to start its own node.</translation>
    </message>
    <message>
        <source>另一个节点（数据目录 %2）正在使用节点地址 %1，本钱包的节点无法启动。钱包现在显示的是那个节点的数据；钱包会继续尝试启动自己的节点。</source>
        <translation>Another node (data directory %2) is using the node address %1, so this wallet&apos;s node cannot start. What the wallet shows now comes from that node; the wallet keeps trying to start its own node.</translation>
    </message>
    <message>
        <source>节点没有按时关闭，钱包已强制结束节点。</source>
        <translation>The node did not close in time, so the wallet ended it.</translation>
    </message>
    <message>
        <source>节点没有关闭，仍在运行；新的设置要等节点下次启动后才生效。</source>
        <translation>The node did not close and is still running; the new setting takes effect once the node starts again.</translation>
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
    <name>OfflineMiningDialog</name>
    <message>
        <source>请确认钱包已经解锁！</source>
        <translation>Please confirm that the wallet has been unlocked!</translation>
    </message>
    <message>
        <source>离线钱包地址: </source>
        <translation>Offline wallet address:</translation>
    </message>
    <message>
        <source>被授权钱包地址: </source>
        <translation>Authorized wallet address:</translation>
    </message>
    <message>
        <source>授权数量: </source>
        <translation>Authorized amount:</translation>
    </message>
    <message>
        <source>绑定交易: </source>
        <translation>Binding transactions:</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>转账交易: </source>
        <translation>Transfer transactions</translation>
    </message>
    <message>
        <source>离线挖矿授权</source>
        <translation>Off-line mining authorization</translation>
    </message>
    <message>
        <source>生成</source>
        <translation>create</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>close</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>save</translation>
    </message>
    <message>
        <source>保存授权交易和转账交易信息</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Config Files (*.txt)</source>
        <translation>Config Files (*.txt)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>无法保存文件 %1：%2</source>
        <translation>Cannot save the file %1: %2</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>输入项不能为空!</source>
        <translation>Input items cannot be empty!</translation>
    </message>
    <message>
        <source>输入的地址&quot;%1&quot;不是有效的%2地址。</source>
        <translation>The entered address &quot;%1&quot; is not a valid %2 address.</translation>
    </message>
    <message>
        <source>授权数量无效!</source>
        <translation>The authorized amount is not valid!</translation>
    </message>
</context>
<context>
    <name>PendingRequest</name>
    <message>
        <source>节点还没有回复，这项操作可能已经完成。回复到达后钱包会照常处理，请不要重复操作。</source>
        <translation>The node has not answered yet; it may already have done this. The wallet handles its answer when it comes; please do not do it again.</translation>
    </message>
</context>
<context>
    <name>QRImageWidget</name>
    <message>
        <source>保存二维码</source>
        <translation>save</translation>
    </message>
    <message>
        <source>拷贝二维码</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>PNG Image (*.png)</source>
        <translation>PNG Image (*.png)</translation>
    </message>
    <message>
        <source>无法保存图片到 %1。</source>
        <translation>Could not save the picture to %1.</translation>
    </message>
</context>
<context>
    <name>ReceiveRequestDialog</name>
    <message>
        <source>QR Code</source>
        <translation>QR Code</translation>
    </message>
    <message>
        <source>拷贝地址</source>
        <translation>copy address</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>save picture</translation>
    </message>
    <message>
        <source>Resulting URI too long, try to reduce the text for label / message.</source>
        <translation>Resulting URI too long, try to reduce the text for label / message.</translation>
    </message>
    <message>
        <source>Error encoding URI into QR Code.</source>
        <translation>Error encoding URI into QR Code.</translation>
    </message>
    <message>
        <source>请注意：<byte value="xd"/>
严禁向该地址转入非该钱包资产，误转入的其他资产将无法找回；<byte value="xd"/>
需要 12 个网络确认后才能到账，最低手续费 0.001。</source>
        <translation>Please note:<byte value="xd"/>
Do not transfer any asset other than this wallet&apos;s to this address; other assets sent by mistake cannot be recovered;<byte value="xd"/>
Funds arrive after 12 network confirmations, minimum fee 0.001.</translation>
    </message>
    <message>
        <source> 充币</source>
        <translation> charge money</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>details</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>close</translation>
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
        <translation>%1-%2</translation>
    </message>
    <message>
        <source>创建钱包</source>
        <translation>Create wallet</translation>
    </message>
    <message>
        <source>导入钱包</source>
        <translation>Import wallet</translation>
    </message>
</context>
<context>
    <name>StatusBarUI</name>
    <message>
        <source>Synchronizing with network...</source>
        <translation>Synchronizing with network...</translation>
    </message>
    <message>
        <source>当前/最新高度:000000/000000</source>
        <translation>Current/Latest height:000000/000000</translation>
    </message>
    <message>
        <source>当前/最新高度: </source>
        <translation>Current/Latest height:</translation>
    </message>
    <message>
        <source>可以对其他节点提供服务</source>
        <translation>Services can be provided to other nodes</translation>
    </message>
    <message>
        <source>不可以对其他节点提供服务</source>
        <translation>No service can be provided to other nodes</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>AutoMining failed</source>
        <translation>AutoMining failed</translation>
    </message>
    <message>
        <source>请设置当前时间与网络时间同步!</source>
        <translation>Please set current time synchronization with network time!</translation>
    </message>
    <message>
        <source>数据库损坏，请删除数据库重新同步数据!</source>
        <translation>Database damaged, please delete database resynchronization data!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>note</translation>
    </message>
    <message>
        <source>Up to date</source>
        <translation>Up to date</translation>
    </message>
    <message>
        <source>Downloaded %1 blocks of transaction history.</source>
        <translation>Downloaded %1 blocks of transaction history.</translation>
    </message>
    <message>
        <source>Catching up...</source>
        <translation>Catching up...</translation>
    </message>
    <message>
        <source>Downloaded %1 of %2 blocks of transaction history (%3% done).</source>
        <translation>Downloaded %1 of %2 blocks of transaction history (%3% done).</translation>
    </message>
    <message numerus="yes">
        <source>与%1网络建立了 %n 个连接</source>
        <translation>
            <numerusform>与%1网络建立了 %n 个连接</numerusform>
            <numerusform>与%1网络建立了 %n 个连接</numerusform>
        </translation>
    </message>
    <message>
        <source>Wallet is &lt;b&gt;encrypted&lt;/b&gt; and currently &lt;b&gt;locked&lt;/b&gt;</source>
        <translation>Wallet is &lt;b&gt;encrypted&lt;/b&gt; and currently &lt;b&gt;locked&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Wallet is &lt;b&gt;encrypted&lt;/b&gt; and currently &lt;b&gt;unlocked&lt;/b&gt;</source>
        <translation>Wallet is &lt;b&gt;encrypted&lt;/b&gt; and currently &lt;b&gt;unlocked&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Not staking, because there is no automatic mining, click Settings to open automatic mining</source>
        <translation>Not staking, because there is no automatic mining, click Settings to open automatic mining</translation>
    </message>
    <message>
        <source>Not staking, because wallet is locked</source>
        <translation>Not staking, because wallet is locked</translation>
    </message>
    <message>
        <source>Not staking, because wallet is offline</source>
        <translation>Not staking, because wallet is offline</translation>
    </message>
    <message>
        <source>Not staking, because wallet is syncing</source>
        <translation>Not staking, because wallet is syncing</translation>
    </message>
    <message>
        <source>Not staking, because you don&apos;t have enough tickets</source>
        <translation>Not staking, because you don&apos;t have enough tickets</translation>
    </message>
    <message>
        <source>Staking, %1 mining tickets</source>
        <translation>Staking, %1 mining tickets</translation>
    </message>
    <message>
        <source>Not staking</source>
        <translation>Not staking</translation>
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
        <translation>Transaction details</translation>
    </message>
    <message>
        <source>This pane shows a detailed description of the transaction</source>
        <translation>This pane shows a detailed description of the transaction</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>close</translation>
    </message>
    <message>
        <source>(contract)</source>
        <translation>(contract)</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>date</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>from</translation>
    </message>
    <message>
        <source>挖矿生成</source>
        <translation>mining</translation>
    </message>
    <message>
        <source>来自</source>
        <translation>from</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>send</translation>
    </message>
    <message>
        <source>收入</source>
        <translation>income</translation>
    </message>
    <message>
        <source>交易费</source>
        <translation>free</translation>
    </message>
    <message>
        <source>净额</source>
        <translation>net amount</translation>
    </message>
    <message>
        <source>支出</source>
        <translation>expend</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>note</translation>
    </message>
    <message>
        <source>执行器</source>
        <translation>actuator</translation>
    </message>
    <message>
        <source>调用函数</source>
        <translation>function</translation>
    </message>
    <message>
        <source>错误信息</source>
        <translation>error info</translation>
    </message>
    <message>
        <source>交易哈希</source>
        <translation>ty hash</translation>
    </message>
    <message>
        <source>自己的地址</source>
        <translation>my address</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>label</translation>
    </message>
    <message>
        <source>好友的地址</source>
        <translation>friend address</translation>
    </message>
</context>
<context>
    <name>TransactionsListModel</name>
    <message>
        <source>挖矿所得</source>
        <translation>Mined</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>冻结挖矿</source>
        <translation>Freeze mine</translation>
    </message>
    <message>
        <source>接收</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>挖矿取回</source>
        <translation>Mine to retrieve</translation>
    </message>
    <message>
        <source>到自己</source>
        <translation>To yourself</translation>
    </message>
    <message>
        <source>钱包找回通知</source>
        <translation>Back Notify</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Fail</translation>
    </message>
    <message>
        <source>购票成功</source>
        <translation>Buy ticket</translation>
    </message>
    <message>
        <source>关闭选票</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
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
        <translation>Transaction records</translation>
    </message>
    <message>
        <source>(out of sync)</source>
        <translation>(out of sync)</translation>
    </message>
    <message>
        <source>Out Put</source>
        <translation>Out Put</translation>
    </message>
    <message>
        <source>  to  </source>
        <translation>  to  </translation>
    </message>
    <message>
        <source>首页</source>
        <translation>home</translation>
    </message>
    <message>
        <source>out of sync</source>
        <translation>out of sync</translation>
    </message>
    <message>
        <source>交易记录加载失败: %1</source>
        <translation>Failed to load transactions: %1</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>This week</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>Last month</translation>
    </message>
    <message>
        <source>This year</source>
        <translation>This year</translation>
    </message>
    <message>
        <source>Range...</source>
        <translation>Range...</translation>
    </message>
    <message>
        <source>Received with</source>
        <translation>Received with</translation>
    </message>
    <message>
        <source>Sent to</source>
        <translation>Sent to</translation>
    </message>
    <message>
        <source>To yourself</source>
        <translation>To yourself</translation>
    </message>
    <message>
        <source>Mined</source>
        <translation>Mined</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Back Notify</source>
        <translation>Back Notify</translation>
    </message>
    <message>
        <source>Enter address or label to search</source>
        <translation>Enter address or label to search</translation>
    </message>
    <message>
        <source>Min amount</source>
        <translation>Min amount</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Copy address</translation>
    </message>
    <message>
        <source>Copy label</source>
        <translation>Copy label</translation>
    </message>
    <message>
        <source>Copy amount</source>
        <translation>Copy amount</translation>
    </message>
    <message>
        <source>Copy transaction ID</source>
        <translation>Copy transaction ID</translation>
    </message>
    <message>
        <source>Edit label</source>
        <translation>Edit label</translation>
    </message>
    <message>
        <source>Export Transaction Data</source>
        <translation>Export Transaction Data</translation>
    </message>
    <message>
        <source>Comma separated file (*.csv)</source>
        <translation>Comma separated file (*.csv)</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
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
        <translation>Error exporting</translation>
    </message>
    <message>
        <source>Could not write to file %1.</source>
        <translation>Could not write to file %1.</translation>
    </message>
</context>
<context>
    <name>TxViewItemDelegate</name>
    <message>
        <source>可用</source>
        <translation>available</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>details</translation>
    </message>
</context>
<context>
    <name>WalletSendUI</name>
    <message>
        <source>Wallet</source>
        <translation>Wallet</translation>
    </message>
    <message>
        <source>(out of sync)</source>
        <translation>(out of sync)</translation>
    </message>
    <message>
        <source>时间误差: %1 秒</source>
        <translation>Time error: %1 second</translation>
    </message>
    <message>
        <source>Your current total balance</source>
        <translation>Your current total balance</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Your current spendable balance</source>
        <translation>Your current spendable balance</translation>
    </message>
    <message>
        <source>Spendable</source>
        <translation>Spendable</translation>
    </message>
    <message>
        <source>Total of coins that was staked, and do not yet count toward the current balance</source>
        <translation>Total of coins that was staked, and do not yet count toward the current balance</translation>
    </message>
    <message>
        <source>Stake</source>
        <translation>Stake</translation>
    </message>
    <message>
        <source>Frozen</source>
        <translation>Frozen</translation>
    </message>
    <message>
        <source>Total of transactions that have yet to be confirmed, and do not yet count toward the current balance</source>
        <translation>Total of transactions that have yet to be confirmed, and do not yet count toward the current balance</translation>
    </message>
    <message>
        <source>Unconfirmed</source>
        <translation>Unconfirmed</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>手续费仅 %1 %2</source>
        <translation>Fee only %1 %2</translation>
    </message>
    <message>
        <source>From: </source>
        <translation>From: </translation>
    </message>
    <message>
        <source>Pay To:</source>
        <translation>Pay To:</translation>
    </message>
    <message>
        <source>Choose address from address book</source>
        <translation>Choose address from address book</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Remark:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Amount:</translation>
    </message>
    <message>
        <source>Clear &amp;All</source>
        <translation>Clear &amp;All</translation>
    </message>
    <message>
        <source>S&amp;end</source>
        <translation>S&amp;end</translation>
    </message>
    <message>
        <source>输入发送交易的备注信息</source>
        <translation>Enter the note information for sending the transaction</translation>
    </message>
    <message>
        <source>输入%1地址(例如：1B9do9PHjcxYJyt6FRv3zDzCCAxe85GqhG)</source>
        <translation>Enter a %1 address (e.g. 1B9do9PHjcxYJyt6FRv3zDzCCAxe85GqhG)</translation>
    </message>
    <message>
        <source>out of sync</source>
        <translation>out of sync</translation>
    </message>
    <message>
        <source>总额 (%1)</source>
        <translation>Total (%1)</translation>
    </message>
    <message>
        <source>可用余额 (%1)</source>
        <translation>Available (%1)</translation>
    </message>
    <message>
        <source>挖矿冻结金额 (%1)</source>
        <translation>Frozen (%1)</translation>
    </message>
    <message>
        <source>挖矿确认 (%1)</source>
        <translation>Mining (%1)</translation>
    </message>
    <message>
        <source>手续费仅 %1 </source>
        <translation>Fee only %1 </translation>
    </message>
    <message>
        <source>提示</source>
        <translation>note</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>钱包未同步成功，请稍等！</source>
        <translation>The wallet has not synchronized successfully, please wait a moment!</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 %2&lt;/b&gt; to %3 (%4)</source>
        <translation>&lt;b&gt;%1 %2&lt;/b&gt; to %3 (%4)</translation>
    </message>
    <message>
        <source>Confirm send coins</source>
        <translation>Confirm send coins</translation>
    </message>
    <message>
        <source>Are you sure you want to send %1?</source>
        <translation>Are you sure you want to send %1?</translation>
    </message>
    <message>
        <source> and </source>
        <translation> and </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>钱包只解锁买票挖矿功能，请先解锁！</source>
        <translation>The wallet only unlocks the purchase ticket mining function, please unlock first!</translation>
    </message>
    <message>
        <source>钱包当前是加密状态，请先解锁！</source>
        <translation>The wallet is currently encrypted, please unlock it first!</translation>
    </message>
    <message>
        <source>发送成功，等区块链确认后，等待列表中刷新!</source>
        <translation>Send successful, wait for block chain confirmation, wait for the list to refresh!</translation>
    </message>
    <message>
        <source>正在发送...</source>
        <translation>Sending...</translation>
    </message>
    <message>
        <source>节点还没有回复这笔转账，转账可能已经发出。回复到达后钱包会照常处理，在此之前不能再次发送，请查看交易记录。</source>
        <translation>The node has not answered this transfer yet; it may have gone out. The wallet will handle the answer when it comes and sends nothing more until then. Please check the transaction history.</translation>
    </message>
    <message>
        <source>节点没有回复这笔转账，转账可能已经发出，也可能没有。请先查看交易记录，再决定是否重新发送。</source>
        <translation>The node did not answer this transfer; it may or may not have gone out. Please check the transaction history before you send it again.</translation>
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
        <translation>Please enter your wallet mnemonic, separated by Spaces.</translation>
    </message>
    <message>
        <source>助记词：</source>
        <translation>Seed:</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>验证助记词</source>
        <translation>Verify Seed</translation>
    </message>
    <message>
        <source>助记词不能为空!</source>
        <translation>Seed cannot be empty!</translation>
    </message>
    <message>
        <source>密码不能为空!</source>
        <translation>Password cannot be empty!</translation>
    </message>
    <message>
        <source>正在验证中...</source>
        <translation>Under verification...</translation>
    </message>
    <message>
        <source>未能恢复钱包的挖矿解锁状态：%1</source>
        <translation>Could not unlock the wallet for mining again: %1</translation>
    </message>
    <message>
        <source>验证通过</source>
        <translation>Passed validation</translation>
    </message>
    <message>
        <source>验证失败</source>
        <translation>Verification failed</translation>
    </message>
    <message>
        <source>钱包锁定失败，钱包仍处于解锁状态：%1</source>
        <translation>Locking the wallet failed, the wallet is still unlocked: %1</translation>
    </message>
    <message>
        <source>节点没有应答。</source>
        <translation>The node did not answer.</translation>
    </message>
    <message>
        <source>正在恢复钱包的锁定状态...</source>
        <translation>Restoring the lock state of the wallet...</translation>
    </message>
    <message>
        <source>正在等待节点回复，回复到达后窗口会关闭。</source>
        <translation>Waiting for the node's answer; the window closes once it comes.</translation>
    </message>
</context>
</TS>
