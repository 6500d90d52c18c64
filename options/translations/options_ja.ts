<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>lv::OptionsDialog</name>
    <message>
        <source>Lumivane Plus Settings</source>
        <comment>window title</comment>
        <translation>Lumivane Plus Option</translation>
    </message>
    <message>
        <source>Lumivane Plus Settings</source>
        <comment>heading</comment>
        <translation>Lumivane Plus Option Form</translation>
    </message>
    <message>
        <source>Could not save the settings.</source>
        <translation>設定を保存できませんでした。</translation>
    </message>
    <message>
        <source>Cannot read the settings file. Showing the default values.</source>
        <translation>設定ファイルを読み込めません。既定の値を表示しています。</translation>
    </message>
    <message>
        <source>Display method</source>
        <translation>表示方法</translation>
    </message>
    <message>
        <source>No tails, fast (2 polygons)</source>
        <translation>尾なし高速表示(2Polygon)</translation>
    </message>
    <message>
        <source>Tails, fast (2 polygons)</source>
        <translation>尾付き高速表示(2Polygon)</translation>
    </message>
    <message>
        <source>Tails, quality first (4 polygons)</source>
        <translation>尾付き画質優先表示(4Polygon)</translation>
    </message>
    <message>
        <source>Tails, old style (4 polygons)</source>
        <translation>尾付き旧式表示(4Polygon)</translation>
    </message>
    <message>
        <source>Burst flashes</source>
        <translation>爆発の表示</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表示する</translation>
    </message>
    <message>
        <source>Glow texture</source>
        <translation>テクスチャの貼り付け</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>貼り付ける</translation>
    </message>
    <message>
        <source>Shells (many ⇔ few)</source>
        <translation>花火の出現度（多⇔少）</translation>
    </message>
    <message>
        <source>View time (short ⇔ long)</source>
        <translation>視点変更の間隔（短⇔長）</translation>
    </message>
    <message>
        <source>Trails (long ⇔ short)</source>
        <translation>残像の時間（長⇔短）</translation>
    </message>
    <message>
        <source>Speed (fast ⇔ slow)</source>
        <translation>実行速度（速⇔遅）</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>おすすめ</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>決定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取り消し</translation>
    </message>
    <message>
        <source>00:00 is New Year&apos;s midnight, counted down on 31 December only; any other time is counted down every day.</source>
        <translation>00:00 は元日の午前0時で、12月31日にだけカウントダウンします。ほかの時刻は毎日カウントダウンします。</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>色合い</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>カウントダウン</translation>
    </message>
    <message>
        <source>Count to</source>
        <translation>目標時刻</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>時計</translation>
    </message>
    <message>
        <source>Monitors</source>
        <translation>複数モニター</translation>
    </message>
</context>
</TS>
