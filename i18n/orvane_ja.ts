<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>zv::app::ChannelPanel</name>
    <message>
        <source>Mic average</source>
        <translation>マイク平均</translation>
    </message>
    <message>
        <source>Average of all measurement mics</source>
        <translation>すべての測定マイクの平均</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Show this input in the graphs.</source>
        <translation>この入力をグラフに表示します。</translation>
    </message>
</context>
<context>
    <name>zv::app::ColorButton</name>
    <message>
        <source>Click to change the colour.</source>
        <translation>クリックして色を変更します。</translation>
    </message>
    <message>
        <source>Automatic (by input number)</source>
        <translation>自動（入力番号で決める）</translation>
    </message>
    <message>
        <source>Other colour…</source>
        <translation>その他の色…</translation>
    </message>
    <message>
        <source>Choose a colour</source>
        <translation>色を選択</translation>
    </message>
</context>
<context>
    <name>zv::app::GraphWindow</name>
    <message>
        <source>Shows the graph in a window of its own, to see it large or on another screen. Close that window to put the graph back.</source>
        <translation>グラフを専用のウィンドウに表示します。大きく見たり、別の画面に置いたりできます。そのウィンドウを閉じるとグラフは元の場所に戻ります。</translation>
    </message>
    <message>
        <source>Put it back here</source>
        <translation>ここに戻す</translation>
    </message>
    <message>
        <source>This graph is shown in a window of its own.</source>
        <translation>このグラフは専用のウィンドウに表示されています。</translation>
    </message>
</context>
</TS>
