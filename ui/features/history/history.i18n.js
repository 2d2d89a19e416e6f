// The texts of History, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('money', {
  'Everything added, changed or deleted in Tindo on this device, newest first': {
    lg: 'Buli ekyayongerwako, ekyakyusibwa oba ekyasangulwawo mu Tindo ku kyuma kino, ebipya okusooka',
    sw: 'Kila kilichoongezwa, kubadilishwa au kufutwa kwenye Tindo katika kifaa hiki, vipya kwanza',
  },
  'Show': { lg: 'Laga', sw: 'Onyesha' },
  'Everything': { lg: 'Byonna', sw: 'Kila kitu' },
  'Clients': { lg: 'Bakasitoma', sw: 'Wateja' },
  'Bills': { lg: 'Ebisale', sw: 'Bili' },
  'Goals': { lg: 'Ebiruubirirwa', sw: 'Malengo' },
  'Invoices': { lg: 'Invoyisi', sw: 'Ankara' },
  'Added': { lg: 'Kyayongeddwako', sw: 'Imeongezwa' },
  'Changed': { lg: 'Kyakyusiddwa', sw: 'Imebadilishwa' },
  'Put back': { lg: 'Kizzeeyo', sw: 'Rudisha' },
  'Show older': { lg: 'Laga ebikadde', sw: 'Onyesha za zamani' },
  'Nothing here yet': { lg: 'Tewali kintu wano kati', sw: 'Bado hakuna kitu hapa' },
  // The values and labels of a change that no other screen shows.
  '(none)': { lg: '(tewali)', sw: '(hakuna)' },
  'Yes': { lg: 'Yee', sw: 'Ndiyo' },
  'No': { lg: 'Nedda', sw: 'Hapana' },
  'Sale price': { lg: "Omuwendo gw'okutunda", sw: 'Bei ya kuuza' },
  'Supplier cost': { lg: "Ssente z'omugabi", sw: 'Gharama ya msambazaji' },
  'Delivery cost': { lg: "Ssente z'okutwala", sw: 'Gharama ya usafirishaji' },
  'Repeats every (months)': { lg: 'Kiddamu buli (myezi)', sw: 'Hujirudia kila (miezi)' },
  'Active': { lg: 'Kikola', sw: 'Inatumika' },
  'Target': { lg: 'Omuwendo ogugendererwa', sw: 'Kiasi lengwa' },
  'Number': { lg: 'Ennamba', sw: 'Namba' },
  'Issued': { lg: 'Yawandiikibwa', sw: 'Imetolewa' },
  'Each time you add, change or delete something, it shows up here.': {
    lg: "Buli lw'oyongerako, okyusa oba osangulawo ekintu, kirabikira wano.",
    sw: 'Kila unapoongeza, kubadilisha au kufuta kitu, kinaonekana hapa.',
  },
});

// History's summaries, keyed by their English text with named slots (filled in by
// backSentence). A line the same in every language ("{kind} {amount}, {date}") needs no entry.
TindoI18n.add('money', {
  'Moved': { lg: 'Ensimbi ezitambuziddwa', sw: 'Pesa iliyohamishwa' },
  'Money in {amount}, {date}': { lg: 'Ensimbi eziyingidde {amount}, {date}', sw: 'Pesa iliyoingia {amount}, {date}' },
  'Money in {amount} from {payee}, {date}': {
    lg: 'Ensimbi eziyingidde {amount} okuva ku {payee}, {date}',
    sw: 'Pesa iliyoingia {amount} kutoka kwa {payee}, {date}',
  },
  'Money in {amount} ({category}), {date}': {
    lg: 'Ensimbi eziyingidde {amount} ({category}), {date}',
    sw: 'Pesa iliyoingia {amount} ({category}), {date}',
  },
  'Money in {amount} from {payee} ({category}), {date}': {
    lg: 'Ensimbi eziyingidde {amount} okuva ku {payee} ({category}), {date}',
    sw: 'Pesa iliyoingia {amount} kutoka kwa {payee} ({category}), {date}',
  },
  'Money out {amount}, {date}': { lg: 'Ensimbi ezifulumye {amount}, {date}', sw: 'Pesa iliyotoka {amount}, {date}' },
  'Money out {amount} to {payee}, {date}': {
    lg: 'Ensimbi ezifulumye {amount} eri {payee}, {date}',
    sw: 'Pesa iliyotoka {amount} kwenda kwa {payee}, {date}',
  },
  'Money out {amount} ({category}), {date}': {
    lg: 'Ensimbi ezifulumye {amount} ({category}), {date}',
    sw: 'Pesa iliyotoka {amount} ({category}), {date}',
  },
  'Money out {amount} to {payee} ({category}), {date}': {
    lg: 'Ensimbi ezifulumye {amount} eri {payee} ({category}), {date}',
    sw: 'Pesa iliyotoka {amount} kwenda kwa {payee} ({category}), {date}',
  },
  '{kind} {amount} to {payee}, {date}': { lg: '{kind} {amount} eri {payee}, {date}', sw: '{kind} {amount} kwa {payee}, {date}' },
  '{kind} {amount} to {payee} ({category}), {date}': {
    lg: '{kind} {amount} eri {payee} ({category}), {date}',
    sw: '{kind} {amount} kwa {payee} ({category}), {date}',
  },
  'Moved {amount} from {account} to {to_account}, {date}': {
    lg: 'Ensimbi {amount} zitambuziddwa okuva ku {account} okudda ku {to_account}, {date}',
    sw: 'Pesa {amount} imehamishwa kutoka {account} kwenda {to_account}, {date}',
  },
  'A client owes {amount} for {description}, due {due}': {
    lg: 'Kasitoma abanjibwa {amount} ku lwa {description}, asasule nga {due}',
    sw: 'Mteja anadaiwa {amount} kwa ajili ya {description}, alipe kufikia {due}',
  },
  '{client} owes {amount} for {description}, due {due}': {
    lg: '{client} abanjibwa {amount} ku lwa {description}, asasule nga {due}',
    sw: '{client} anadaiwa {amount} kwa ajili ya {description}, alipe kufikia {due}',
  },
  '{product} x{qty} for {customer}, {amount}': {
    lg: '{product} x{qty} ku lwa {customer}, {amount}',
    sw: '{product} x{qty} kwa {customer}, {amount}',
  },
  '{name} (starting balance {amount})': {
    lg: "{name} (ensimbi ez'okutandika {amount})",
    sw: '{name} (salio la kuanzia {amount})',
  },
  '{name} {amount}, next due {due}': {
    lg: '{name} {amount}, kisasulwa omulundi oguddako nga {due}',
    sw: '{name} {amount}, tarehe ijayo ya kulipa {due}',
  },
  '{name}: {saved} saved of {target}': {
    lg: '{name}: {saved} eziterekeddwa ku {target}',
    sw: '{name}: {saved} zimewekwa kando kati ya {target}',
  },
  '{number} issued {date}': { lg: '{number} yawandiikibwa {date}', sw: '{number} imetolewa {date}' },
});
