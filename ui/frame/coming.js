// Screens still to come. Each is a stand-in that the feature replaces: a screen reads its main
// command and shows the back end's own text while the back end lacks it. The start-up puts a
// stand-in in `PAGES` for every name here that no feature has registered.
'use strict';

const SCREENS = {
  overview: { label: 'Overview', icon: 'home', read: () => ['summary', { month: state.month }] },
  transactions: {
    label: 'Transactions', icon: 'list',
    read: () => ['list_transactions', { filter: monthRange(state.month) }],
  },
  sell: { label: 'Quick sale', icon: 'tag', read: () => ['shop', {}] },
  sms: { label: 'Mobile Money SMS', icon: 'message', read: null },
  owed: { label: 'Money owed', icon: 'book', read: () => ['owed', {}] },
  forecast: { label: 'Forecast', icon: 'trend', read: () => ['forecast', { includeOwed: true }] },
  report: { label: 'Business report', icon: 'report', read: () => ['business_report', {}] },
  orders: { label: 'Orders', icon: 'box', read: () => ['orders_page', { month: state.month }] },
  ask: { label: 'Ask Tindo', icon: 'spark', read: () => ['chat_list', {}] },
  budgets: { label: 'Budgets', icon: 'pie', read: () => ['summary', { month: state.month }] },
  plans: { label: 'Bills & Goals', icon: 'calendar', read: null },
  accounts: { label: 'Accounts', icon: 'wallet', read: null },
  history: { label: 'History', icon: 'history', read: () => ['history', { before: null, filter: null }] },
  help: { label: 'Help', icon: 'help', read: () => ['support_info', {}] },
  settings: { label: 'Settings', icon: 'settings', read: () => ['lock_status', {}] },
};

function comingScreen(name) {
  const s = SCREENS[name];
  return async function () {
    let text = 'This screen is not built yet.';
    let mark = s.icon;
    if (s.read) {
      const [cmd, args] = s.read();
      try {
        await api(cmd, args);
      } catch (e) {
        text = esc(e);
        mark = 'alert';
      }
    }
    $('#page').innerHTML = pageHead(s.label) + emptyState(mark, s.label, text);
  };
}
