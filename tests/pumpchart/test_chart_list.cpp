// The chart tab driven as a user drives it, on the real main window with the delivered catalogue:
// the chart list's rows and its three-state check boxes (mouse and keyboard), rows built on
// opening and dropped on closing, the selection they edit and whether that marks the project
// modified, Find and Clear, names with apostrophes, and a screenshot of the tab.

#include "chart_fixture.h"

#include "files/core/project_file.h"
#include "platform/core/xml_document.h"
#include "pumpchart/core/pump_search.h"
#include "pumpchart/core/pump_selection.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace kestrolane;
using namespace chartfixture;

namespace {

QPoint checkBoxCentre(QTreeWidget& list, QTreeWidgetItem* row) {
    list.scrollToItem(row);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = list.visualItemRect(row);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = row->text(0);
    option.font = list.font();
    option.fontMetrics = QFontMetrics(list.font());
    return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
}

void clickBox(QTreeWidget& list, QTreeWidgetItem* row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, checkBoxCentre(list, row));
}

void doubleClickRow(QTreeWidget& list, QTreeWidgetItem* row) {
    list.scrollToItem(row);
    const QPoint at = list.visualItemRect(row).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// The check box a row must show for a selection, found the long way: the chart's pump names by
// the XPath query over the whole catalogue document, each looked for in the selection text.
Qt::CheckState expectedCheck(const QTreeWidgetItem* row, const QString& curveList) {
    if (row->data(0, Qt::UserRole).toString() == QLatin1String("P"))
        return Globals::InList(curveList, row->text(0), QStringLiteral(",")) != 0 ? Qt::Checked
                                                                                  : Qt::Unchecked;
    qsizetype names = 0, selected = 0;
    for (const pugi::xml_node& node :
         Globals::PumpDataXML->Select(QStringLiteral("//Chart[@name=$chart]//Curve/Name"),
                                      {{QStringLiteral("chart"), row->text(0)}})) {
        ++names;
        const QString name = Globals::XMLClean(Globals::ParseKey("Name", CatalogueNodeText(node), 1));
        if (Globals::InList(curveList, name, QStringLiteral(",")) != 0) ++selected;
    }
    return selected == 0 ? Qt::Unchecked : selected == names ? Qt::Checked : Qt::PartiallyChecked;
}

int countColour(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) ++n;
    return n;
}

} // namespace

class TestChartList : public QObject {
    Q_OBJECT
    Seams seams_;
    QTemporaryDir dir_;
    std::unique_ptr<wMain> window_;

    QTreeWidget& list() { return *window_->lbCharts; }
    QTreeWidgetItem* chartRow(int chart) { return list().topLevelItem(chart); }

    void openChartTab() {
        window_->show();
        window_->tabMain->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

private slots:
    void init() {
        resetState();
        seams_ = Seams{};
        seams_.install();
        window_ = std::make_unique<wMain>();
        window_->File_LoadPumpData(); // the delivered catalogue, found beside the program
        QVERIFY(!Globals::PumpData.empty());
        window_->Chart_LoadChartList();
        Globals::WeNeedToSaveFlag = false;
    }
    void cleanup() {
        window_.reset();
        QCOMPARE(seams_.reports, 0);
        QCOMPARE(seams_.messages(), QStringList());
    }

    void rowsOfTheList() {
        QCOMPARE(list().topLevelItemCount(), int(Globals::PumpData.size()));
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = chartRow(i);
            QCOMPARE(row->text(0), Globals::PumpData[size_t(i)]->Menu);
            QCOMPARE(row->childCount(), 0); // built when it opens
            QVERIFY(!(row->flags() & Qt::ItemIsAutoTristate));
            if (IsDiscontinuedChart(row->text(0))) {
                QVERIFY(!row->data(0, Qt::CheckStateRole).isValid()); // no check box at all
                QVERIFY(!(row->flags() & Qt::ItemIsUserCheckable));
                QCOMPARE(row->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
            } else {
                QCOMPARE(row->data(0, Qt::UserRole).toString(), QStringLiteral("C"));
                QCOMPARE(row->checkState(0), Qt::Unchecked);
                QCOMPARE(row->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
            }
        }
    }

    void rowsOpenAndClose() {
        openChartTab();
        QTreeWidgetItem* chart = chartRow(1);
        window_->CurveList = Globals::PumpData[1]->Curve[1]->Caption;
        doubleClickRow(list(), chart);
        QVERIFY(chart->isExpanded());
        const QStringList names = ChartPumpNames(chart->text(0));
        QCOMPARE(chart->childCount(), int(names.size()));
        for (int i = 0; i < chart->childCount(); ++i) {
            QCOMPARE(chart->child(i)->text(0), names[i]);
            QCOMPARE(chart->child(i)->data(0, Qt::UserRole).toString(), QStringLiteral("P"));
            QCOMPARE(chart->child(i)->checkState(0), i == 1 ? Qt::Checked : Qt::Unchecked);
        }
        doubleClickRow(list(), chart);
        QVERIFY(!chart->isExpanded());
        QCOMPARE(chart->childCount(), 0); // dropped on closing
        // A heading neither opens nor gets rows.
        QTreeWidgetItem* heading = nullptr;
        for (int i = 0; i < list().topLevelItemCount(); ++i)
            if (IsDiscontinuedChart(chartRow(i)->text(0))) heading = chartRow(i);
        QVERIFY(heading);
        doubleClickRow(list(), heading);
        QVERIFY(!heading->isExpanded());
        QCOMPARE(heading->childCount(), 0);
        QVERIFY(!Globals::WeNeedToSaveFlag);
    }

    void ticksEditTheSelection() {
        openChartTab();
        QTreeWidgetItem* chart = chartRow(0);
        const QStringList pumps = ChartPumpNames(chart->text(0));
        QVERIFY(pumps.size() >= 3);
        chart->setExpanded(true);
        QCOMPARE(chart->childCount(), int(pumps.size()));

        // One pump: the chart shows some chosen; the user's change marks the project modified.
        clickBox(list(), chart->child(1));
        QCOMPARE(window_->CurveList, pumps[1]);
        QCOMPARE(chart->child(1)->checkState(0), Qt::Checked);
        QCOMPARE(chart->checkState(0), Qt::PartiallyChecked);
        QVERIFY(Globals::WeNeedToSaveFlag);

        // A partly chosen chart gets all of its pumps, in catalogue order after those held.
        Globals::WeNeedToSaveFlag = false;
        clickBox(list(), chart);
        QCOMPARE(window_->CurveList,
                 QStringList({pumps[1], pumps[0]}).join(',') + "," + pumps.mid(2).join(','));
        QCOMPARE(chart->checkState(0), Qt::Checked);
        for (int i = 0; i < chart->childCount(); ++i)
            QCOMPARE(chart->child(i)->checkState(0), Qt::Checked);
        QVERIFY(Globals::WeNeedToSaveFlag);

        // Another chart's pump (chosen while its chart is closed) survives clearing this one.
        QTreeWidgetItem* other = chartRow(1);
        window_->Chart_PumpAdd(ChartPumpNames(other->text(0)).first());
        window_->Chart_PumpCheckList();
        QCOMPARE(other->checkState(0), Qt::PartiallyChecked); // closed, still three-state
        clickBox(list(), chart);
        QCOMPARE(window_->CurveList, ChartPumpNames(other->text(0)).first());
        QCOMPARE(chart->checkState(0), Qt::Unchecked);

        // The keyboard toggles too, and records the state before the toggle as a click does.
        list().setFocus();
        list().setCurrentItem(chart);
        QTest::keyClick(&list(), Qt::Key_Space);
        QCOMPARE(window_->lbChartCheckState, Qt::Unchecked);
        QCOMPARE(window_->CurveList, ChartPumpNames(other->text(0)).first() + "," + pumps.join(','));
        QCOMPARE(chart->checkState(0), Qt::Checked);
        list().setCurrentItem(chart->child(0));
        QTest::keyClick(&list(), Qt::Key_Space);
        QCOMPARE(chart->checkState(0), Qt::PartiallyChecked);
        QVERIFY(!window_->CurveList.split(',').contains(pumps[0]));
    }

    void restoringTheSelectionIsNoUserChange() {
        openChartTab();
        chartRow(0)->setExpanded(true);
        QSignalSpy changed(&list(), &QTreeWidget::itemChanged);
        const QString restored =
            Globals::PumpData[0]->Curve[0]->Caption + "," + Globals::PumpData[2]->Curve[0]->Caption;
        window_->CurveList = restored; // as opening a project does
        window_->Chart_PumpCheckList();
        QCOMPARE(changed.count(), 0); // no handler raised
        QCOMPARE(window_->CurveList, restored);
        QVERIFY(!Globals::WeNeedToSaveFlag);
        QCOMPARE(chartRow(0)->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(chartRow(0)->child(0)->checkState(0), Qt::Checked);
        QCOMPARE(chartRow(2)->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(chartRow(1)->checkState(0), Qt::Unchecked);
        window_->CurveList.clear(); // as a new project does
        window_->Chart_PumpCheckList();
        QCOMPARE(chartRow(0)->checkState(0), Qt::Unchecked);
        QVERIFY(!Globals::WeNeedToSaveFlag);
    }

    // With the list on screen, the boxes a command sets are not announced to the view row by row
    // (each announcement makes the view measure the rows from the top): the model is quiet while
    // the boxes are set, and the list is repainted once. Only the box the user clicks is the
    // view's own change. Two charts are open, so pump rows change too.
    void shownListIsRepaintedOnceForAllChangedBoxes_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("announced"); // rows the model announces to the view
        QTest::newRow("Find") << "find" << 0;
        QTest::newRow("Find without a duty point") << "clear and find" << 0;
        QTest::newRow("a chart's box clicked") << "click chart" << 1;
        QTest::newRow("a pump's box clicked") << "click pump" << 1;
    }
    void shownListIsRepaintedOnceForAllChangedBoxes() {
        QFETCH(QString, command);
        QFETCH(int, announced);
        openChartTab();
        chartRow(0)->setExpanded(true);
        chartRow(2)->setExpanded(true);
        // A selection to start from: the Find result, all but one pump of chart 2 taken away.
        QTest::keyClicks(window_->efFindPumpGPM, QStringLiteral("40"));
        QTest::keyClicks(window_->efFindPumpTDH, QStringLiteral("60"));
        QTest::keyClicks(window_->efFindPumpTDHPercent, QStringLiteral("20"));
        QTest::mouseClick(window_->bbMarkSpecs11, Qt::LeftButton);
        window_->CurveList = chartRow(2)->child(1)->text(0);
        window_->Chart_PumpCheckList();
        QCoreApplication::processEvents();

        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) ++count;
                return false;
            }
        } paints;
        list().viewport()->installEventFilter(&paints);
        QSignalSpy changes(list().model(), &QAbstractItemModel::dataChanged);
        const QString before = window_->CurveList;
        if (command == "find") {
            QTest::mouseClick(window_->bbMarkSpecs11, Qt::LeftButton);
        } else if (command == "clear and find") {
            QTest::mouseClick(window_->bbMarkSpecs1, Qt::LeftButton);
            QTest::mouseClick(window_->bbMarkSpecs11, Qt::LeftButton);
        } else {
            clickBox(list(), command == "click chart" ? chartRow(0) : chartRow(2)->child(0));
        }
        QVERIFY(window_->CurveList != before);
        QCOMPARE(int(changes.count()), announced);

        // Every box shows the new selection, on screen too, after one repaint.
        int rows = 0, ticked = 0;
        for (QTreeWidgetItemIterator it(&list()); *it; ++it) {
            if (!((*it)->flags() & Qt::ItemIsUserCheckable)) continue;
            ++rows;
            if ((*it)->checkState(0) != Qt::Unchecked) ++ticked;
            QVERIFY2((*it)->checkState(0) == expectedCheck(*it, window_->CurveList),
                     qPrintable((*it)->text(0)));
        }
        QVERIFY(rows > list().topLevelItemCount());
        QCOMPARE(ticked > 0, !window_->CurveList.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return paints.count > 0; }));
        list().viewport()->removeEventFilter(&paints);
    }

    // Whatever changes the selection, every box shows it afterwards: a tick, a tick taken away, a
    // chart ticked, Find, Open of a project, New, and a selection set from code. Two charts are
    // open, so pump rows are checked too.
    void checksFollowTheSelection() {
        openChartTab();
        chartRow(0)->setExpanded(true);
        chartRow(2)->setExpanded(true);
        const auto verifyChecks = [this](const char* step) {
            int rows = 0;
            for (QTreeWidgetItemIterator it(&list()); *it; ++it) {
                if (!((*it)->flags() & Qt::ItemIsUserCheckable)) continue;
                ++rows;
                if ((*it)->checkState(0) != expectedCheck(*it, window_->CurveList))
                    QFAIL(qPrintable(QStringLiteral("%1: the box of \"%2\" does not show \"%3\"")
                                         .arg(step, (*it)->text(0), window_->CurveList)));
            }
            QVERIFY(rows > list().topLevelItemCount());
        };
        QTreeWidgetItem* pump = chartRow(2)->child(1);
        clickBox(list(), pump);
        QCOMPARE(window_->CurveList, pump->text(0));
        verifyChecks("tick");
        clickBox(list(), chartRow(0));
        verifyChecks("chart ticked");
        clickBox(list(), chartRow(0)->child(1));
        verifyChecks("tick taken away");
        QCOMPARE(chartRow(0)->checkState(0), Qt::PartiallyChecked);

        window_->efFindPumpGPM->setText(QStringLiteral("40"));
        window_->efFindPumpTDH->setText(QStringLiteral("60"));
        window_->efFindPumpTDHPercent->setText(QStringLiteral("20"));
        const QString beforeFind = window_->CurveList;
        QTest::mouseClick(window_->bbMarkSpecs11, Qt::LeftButton);
        QVERIFY(!window_->CurveList.isEmpty() && window_->CurveList != beforeFind);
        verifyChecks("Find");

        // A project that selects pumps in another letter case, one twice, and one no chart holds.
        const QString opened = chartRow(2)->child(0)->text(0).toLower() + ",Nowhere," +
                               chartRow(0)->child(2)->text(0) + "," +
                               chartRow(0)->child(2)->text(0).toLower();
        ProjectFile::ProjectValues values{0, true, 150, opened};
        const QString path = dir_.filePath(QStringLiteral("pumps.vxi"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ProjectFile::FileText(SystemType(), values, *Globals::PipeData, QStringLiteral("2.19")));
        file.close();
        Globals::WeNeedToSaveFlag = false;
        window_->File_Open(path);
        QCOMPARE(window_->CurveList, opened);
        chartRow(0)->setExpanded(true);
        chartRow(2)->setExpanded(true);
        verifyChecks("Open");
        QCOMPARE(chartRow(2)->child(0)->checkState(0), Qt::Checked);

        Globals::WeNeedToSaveFlag = false;
        window_->File_New();
        QCOMPARE(window_->CurveList, QString());
        verifyChecks("New");

        window_->CurveList = opened.toLower(); // as code outside the list may set it
        window_->Chart_PumpCheckList();
        verifyChecks("set from code");
    }

    void findAndClear() {
        openChartTab();
        QTest::keyClicks(window_->efFindPumpGPM, QStringLiteral("40"));
        QTest::keyClicks(window_->efFindPumpTDH, QStringLiteral("60"));
        QTest::keyClicks(window_->efFindPumpTDHPercent, QStringLiteral("20"));
        QTest::mouseClick(window_->bbMarkSpecs11, Qt::LeftButton);
        const std::optional<QString> expected = kestrolane::Chart_FindPump(40, 60, 20);
        QVERIFY(expected && !expected->isEmpty());
        QCOMPARE(window_->CurveList, *expected);
        QVERIFY(Globals::WeNeedToSaveFlag); // the found pumps replace the user's selection
        for (int i = 0; i < list().topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = chartRow(i);
            if (row->data(0, Qt::UserRole).toString() != QLatin1String("C")) continue;
            const CheckedState state = Chart_PumpChartCheck(window_->CurveList, row->text(0));
            QCOMPARE(row->checkState(0), state == kChecked         ? Qt::Checked
                                         : state == kIndeterminate ? Qt::PartiallyChecked
                                                                   : Qt::Unchecked);
        }
        // The same search again changes nothing, so it marks nothing.
        Globals::WeNeedToSaveFlag = false;
        QTest::mouseClick(window_->bbMarkSpecs11, Qt::LeftButton);
        QVERIFY(!Globals::WeNeedToSaveFlag);

        // Clear empties the duty point, sets the margin to 100 and keeps the selection.
        QTest::mouseClick(window_->bbMarkSpecs1, Qt::LeftButton);
        QCOMPARE(window_->efFindPumpGPM->text(), QString());
        QCOMPARE(window_->efFindPumpTDH->text(), QString());
        QCOMPARE(window_->efFindPumpTDHPercent->text(), QStringLiteral("100"));
        QCOMPARE(window_->CurveList, *expected);
        QVERIFY(!Globals::WeNeedToSaveFlag);

        // Find with no duty point empties the selection.
        QTest::mouseClick(window_->bbMarkSpecs11, Qt::LeftButton);
        QCOMPARE(window_->CurveList, QString());
        QVERIFY(Globals::WeNeedToSaveFlag);
        QCOMPARE(chartRow(0)->checkState(0), Qt::Unchecked);
    }

    void namesWithApostrophes() {
        loadCatalogue(
            dir_,
            catalogueXml({chartXml(QStringLiteral("O'Neill's \"Best\" Chart"), 400, 1100,
                                   {curveXml(QStringLiteral("P'1"), QStringLiteral("0,900 800,100")),
                                    curveXml(QStringLiteral("P2"), QStringLiteral("0,800 700,100"))})}));
        window_->Chart_LoadChartList();
        openChartTab();
        QTreeWidgetItem* chart = chartRow(0);
        QCOMPARE(chart->text(0), QStringLiteral("O'Neill's \"Best\" Chart"));
        chart->setExpanded(true);
        QCOMPARE(chart->childCount(), 2);
        QCOMPARE(chart->child(0)->text(0), QStringLiteral("P'1"));
        clickBox(list(), chart->child(0));
        QCOMPARE(window_->CurveList, QStringLiteral("P'1"));
        QCOMPARE(chart->checkState(0), Qt::PartiallyChecked);
        clickBox(list(), chart);
        QCOMPARE(window_->CurveList, QStringLiteral("P'1,P2"));
        QCOMPARE(chart->checkState(0), Qt::Checked);
    }

    void screenshotWithThreePumps() {
        loadDesign(*window_);
        openChartTab();
        QTreeWidgetItem* chart = chartRow(0);
        chart->setExpanded(true);
        for (int i : {0, 1, 2})
            clickBox(list(), chart->child(i));
        QCOMPARE(window_->CurveList.split(',').size(), 3);
        window_->efFindPumpGPM->setText(QStringLiteral("40"));
        window_->efFindPumpTDH->setText(QStringLiteral("20"));
        window_->cvChart->repaint();
        const QImage canvas = window_->cvChart->grab().toImage();
        QVERIFY(countColour(canvas, QColor(0x00, 0x0D, 0xFF)) > 100);    // the system curve
        QVERIFY(countColour(canvas, QColor(0xA1, 0xA1, 0xA1)) > 20);     // pump curves outside their range
        QVERIFY(countColour(canvas, QColor(0x9B, 0x00, 0xFF)) > 20);     // the duty point
        QVERIFY(countColour(canvas, QColor(0x8E, 0xFF, 0x8B)) > 3 * 60); // operating points and their guides
        QVERIFY(countColour(canvas, QColor(0xFF, 0x00, 0x00)) > 60);     // the design point
        QCOMPARE(window_->efPumpDesc->toPlainText().count(QStringLiteral("\n\n")), 3);
        QCOMPARE(window_->stNetDisch->text(), QStringLiteral("Net Discharge (gpm)"));
        QVERIFY(!window_->stXaxis(1)->text().isEmpty());
        const QString path = qEnvironmentVariable("TEST_OUTPUT_DIR", QStringLiteral(".")) +
                             QStringLiteral("/chart_tab_three_pumps.png");
        QVERIFY(window_->grab().save(path));
    }
};

QTEST_MAIN(TestChartList)
#include "test_chart_list.moc"
