// The texts of Transactions and the transaction editor, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('money', {
  '{amount} in': { lg: '{amount} eziyingidde', sw: '{amount} zilizoingia' },
  '{amount} out': { lg: '{amount} ezifulumye', sw: '{amount} zilizotoka' },
  'fee {amount}': { lg: 'ekisale {amount}', sw: 'ada {amount}' },
  '{account} to {to_account}': { lg: '{account} okudda ku {to_account}', sw: '{account} kwenda {to_account}' },
  '(fees included)': { lg: '(ebisale biriko)', sw: '(ada zimejumuishwa)' },
  '{button} or narrow the search.': { lg: '{button} oba funza okunoonya.', sw: '{button} au punguza utafutaji.' },
  'Export CSV': { lg: 'Fulumya CSV', sw: 'Hamisha CSV' },
  'Search payee, note or category\u2026': { lg: "Noonya erinnya, ekiwandiiko oba ekika\u2026", sw: 'Tafuta aliyelipwa, maelezo au aina\u2026' },
  'All types': { lg: 'Entambula zonna', sw: 'Miamala yote' },
  'Expenses': { lg: 'Ensaasaanya', sw: 'Matumizi' },
  'Income': { lg: 'Enyingiza', sw: 'Mapato' },
  'Transfers': { lg: 'Okutambuza', sw: 'Uhamisho' },
  'Business + personal': { lg: "Bizinensi + eby'awaka", sw: 'Biashara + binafsi' },
  'Business only': { lg: 'Bizinensi zokka', sw: 'Biashara pekee' },
  'Personal only': { lg: "Eby'awaka byokka", sw: 'Binafsi pekee' },
  'All categories': { lg: 'Ebika byonna', sw: 'Aina zote' },
  'Details': { lg: 'Ebisingawo', sw: 'Undani' },
  'Amount': { lg: 'Omuwendo', sw: 'Kiasi' },
  'Moved money': { lg: 'Ensimbi ezitambuziddwa', sw: 'Pesa iliyohamishwa' },
  'Uncategorised': { lg: 'Tekiri mu kika', sw: 'Bila aina' },
  'Transfer': { lg: 'Okutambuza', sw: 'Uhamisho' },
  'No transactions match': { lg: 'Tewali ntambula ekwatagana', sw: 'Hakuna muamala unaolingana' },
  'Change the filters or press {add} to add one.': {
    lg: 'Kyusa ebisengejja oba nyiga {add} okwongerako entambula.',
    sw: 'Badilisha vichujio au bonyeza {add} kuongeza muamala.',
  },
  'Change the filters or tap {add} to add one.': {
    lg: 'Kyusa ebisengejja oba nyiga {add} okwongerako entambula.',
    sw: 'Badilisha vichujio au gusa {add} kuongeza muamala.',
  },
  'Deleted': { lg: 'Kisanguddwawo', sw: 'Imefutwa' },
  'Delete this expense of {amount}?': { lg: 'Osangulawo ensaasaanya eno eya {amount}?', sw: 'Ufute matumizi haya ya {amount}?' },
  'Delete this income of {amount}?': { lg: 'Osangulawo enyingiza eno eya {amount}?', sw: 'Ufute mapato haya ya {amount}?' },
  'Delete this transfer of {amount}?': { lg: 'Osangulawo okutambuza kuno okwa {amount}?', sw: 'Ufute uhamisho huu wa {amount}?' },
  'Saved': { lg: 'Kiterekeddwa', sw: 'Imehifadhiwa' },
  'Saved to {path}': { lg: 'Kiterekeddwa mu {path}', sw: 'Imehifadhiwa kwenye {path}' },
  'Updated': { lg: 'Kikyusiddwa', sw: 'Imesasishwa' },
  'New transaction': { lg: 'Entambula empya', sw: 'Muamala mpya' },
  'Edit transaction': { lg: 'Kyusa entambula', sw: 'Hariri muamala' },
  'Into account': { lg: 'Okuyingira mu akawunti', sw: 'Kuingia akaunti' },
  'Paid to / received from': { lg: "Gw'osasudde / gw'ofunyeeko", sw: 'Uliyemlipa / uliyepokea kwake' },
  'e.g. {place}, or a customer\'s name': { lg: "okug. {place}, oba erinnya ly'omuguzi", sw: 'mf. {place}, au jina la mteja' },
  'Business or personal?': { lg: "Bizinensi oba eby'awaka?", sw: 'Biashara au binafsi?' },
  'Fee and transaction ID': { lg: "Ekisale n'ennamba y'okusasula", sw: 'Ada na namba ya muamala' },
  'Save & add another': { lg: 'Tereka oyongereko endala', sw: 'Hifadhi uongeze mwingine' },
  'Read a receipt photo': { lg: 'Soma ekifaananyi kya lisiiti', sw: 'Soma picha ya risiti' },
  'Reading the receipt...': { lg: 'Nsoma lisiiti...', sw: 'Ninasoma risiti...' },
  'Filled in. Check it, then Save.': { lg: 'Kijjuziddwa. Kikebere, olwo Tereka.', sw: 'Imejazwa. Ikague, kisha Hifadhi.' },
  'Filled in. The date could not be read, so check it.': {
    lg: 'Kijjuziddwa. Olunaku terusomeddwa, kale lukebere.',
    sw: 'Imejazwa. Tarehe haikusomeka, kwa hiyo ikague.',
  },
  'Enter an amount': { lg: 'Wandiika omuwendo', sw: 'Weka kiasi' },
  'Pick a category': { lg: 'Londa ekika', sw: 'Chagua aina' },
  'Add an account first': { lg: 'Sooka oyongereko akawunti', sw: 'Kwanza ongeza akaunti' },
  'Tindo needs a place where the money comes from or goes to.': {
    lg: 'Tindo yeetaaga ekifo ensimbi gye ziva oba gye zigenda.',
    sw: 'Tindo inahitaji mahali pesa zinapotoka au zinapokwenda.',
  },
});

TindoI18n.addCounted({
  '{n} in {month}': {
    lg: { one: 'Entambula {n} mu {month}', other: 'Entambula {n} mu {month}' },
    sw: { one: 'Muamala {n} mwezi {month}', other: 'Miamala {n} mwezi {month}' },
  },
  'The newest {n} of {all} are listed.': {
    lg: { one: 'Ekipya {n} ku {all} kye kiragiddwa.', other: 'Ebipya {n} ku {all} bye biragiddwa.' },
    sw: { one: 'Mpya {n} kati ya {all} imeorodheshwa.', other: 'Mipya {n} kati ya {all} imeorodheshwa.' },
  },
  'Show the next {n}': {
    lg: { one: 'Laga ekiddako {n}', other: 'Laga ebiddako {n}' },
    sw: { one: 'Onyesha unaofuata {n}', other: 'Onyesha inayofuata {n}' },
  },
});
