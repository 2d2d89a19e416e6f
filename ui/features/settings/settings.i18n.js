// The texts of the Settings screen, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('screens', {
  'Business and money': { lg: 'Bizinensi n\'ensimbi', sw: 'Biashara na pesa' },
  'Backups and devices': { lg: 'Kkopi n\'ebyuma', sw: 'Nakala na vifaa' },
  'Backups': { lg: 'Kkopi', sw: 'Nakala' },
  'Security': { lg: 'Obukuumi', sw: 'Usalama' },
  'App': { lg: 'Enkola', sw: 'Programu' },
  'Customers pay: {pay_to}': { lg: 'Bakasitoma basasula: {pay_to}', sw: 'Wateja hulipa: {pay_to}' },
  'Add how customers pay you': { lg: 'Wandiika bakasitoma bwe bakusasula', sw: 'Ongeza jinsi wateja wanavyokulipa' },
  'Luganda and Kiswahili screens are new and have not been checked by a native speaker yet. Tell us on the Help page if a word is wrong.': {
    lg: 'Empapula mu Luganda ne Kiswahili mpya era tezinnakeberwa muntu azoogera okuva mu buto. Tubuulire ku lupapula lw\'Obuyambi ekigambo bwe kiba nga si kituufu.',
    sw: 'Skrini za Luganda na Kiswahili ni mpya na bado hazijakaguliwa na mzungumzaji asilia. Tuambie kwenye ukurasa wa Msaada kama neno si sahihi.',
  },
  'Changing the currency changes the name shown only: amounts already written down stay the same numbers.': {
    lg: 'Okukyusa ensimbi kukyusa erinnya eriragibwa lyokka: emiwendo egyawandiikibwa dda gisigala nga bwe giri.',
    sw: 'Kubadilisha sarafu kunabadilisha jina linaloonyeshwa tu: kiasi kilichokwisha andikwa kinabaki namba zile zile.',
  },
  'Expense': { lg: 'Ensaasaanya', sw: 'Matumizi' },
  '+ Category': { lg: '+ Ekika', sw: '+ Aina' },
  'Show all': { lg: 'Laga byonna', sw: 'Onyesha zote' },
  'Dark is easier on the eyes at night and saves battery on many phones.': {
    lg: 'Ekizikiza kiwummuza amaaso ekiro era kikekkereza battule ku ssimu nnyingi.',
    sw: 'Giza ni rahisi kwa macho usiku na huokoa betri kwenye simu nyingi.',
  },
  'Same as device': { lg: 'Nga ekyuma bwe kiri', sw: 'Kama kifaa' },
  'Light': { lg: 'Ekitangaala', sw: 'Mwanga' },
  'Dark': { lg: 'Ekizikiza', sw: 'Giza' },
  'Shortcuts': { lg: 'Amakubo amampi', sw: 'Njia za mkato' },
  'Add a transaction': { lg: 'Wandiika ensimbi', sw: 'Ongeza muamala' },
  'Previous / next month': { lg: 'Omwezi oguwedde / oguddako', sw: 'Mwezi uliopita / ujao' },
  'Close a window': { lg: 'Ggalawo eddirisa', sw: 'Funga dirisha' },
  'About': { lg: 'Ebikwata ku Tindo', sw: 'Kuhusu' },
  'Works offline. Your data stays on this device.': {
    lg: 'Ekola nga tewali yintaneeti. Ebiwandiiko byo bisigala ku kyuma kino.',
    sw: 'Inafanya kazi bila mtandao. Data yako inabaki kwenye kifaa hiki.',
  },
});
