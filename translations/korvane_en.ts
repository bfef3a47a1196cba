<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ManageUI</name>
    <message>
        <source>正在加载，请稍等...</source>
        <translation>Loading, please wait a moment...</translation>
    </message>
</context>
</TS>
