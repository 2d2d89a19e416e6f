// The texts of the Google Drive backup, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('drive', {
  'Google Drive backup': { lg: 'Kkopi ku Google Drive', sw: 'Nakala kwenye Google Drive' },
  'Keep a locked copy of your books in your own Google Drive, made by itself every day. If this {device} is lost, sign in on a new one and get your books back.': {
    lg: 'Kuuma kkopi esibiddwa ey\'ebitabo byo mu Google Drive yo, ekolebwa yokka buli lunaku. Singa {device} kibula, yingira ku kipya ofune ebitabo byo.',
    sw: 'Weka nakala iliyofungwa ya daftari zako kwenye Google Drive yako, inayotengenezwa yenyewe kila siku. Kama {device} kitapotea, ingia kwenye kipya na upate daftari zako tena.',
  },
  'Connect Google Drive': { lg: 'Yunga Google Drive', sw: 'Unganisha Google Drive' },
  'Google opens in your browser and asks you to allow Tindo. Tindo can only see the backup files it makes itself, nothing else in your Drive. Every backup is locked with a password before it leaves this device.': {
    lg: 'Google eggulwawo mu browser yo n\'ekusaba okukkiriza Tindo. Tindo esobola kulaba fayiro za kkopi z\'ekola yokka, tewali kirala mu Drive yo. Buli kkopi esibibwa n\'ekigambo ekyekusifu nga tennava ku kyuma kino.',
    sw: 'Google inafunguka kwenye kivinjari chako na kukuomba uruhusu Tindo. Tindo inaona tu faili za nakala inazotengeneza yenyewe, si kitu kingine kwenye Drive yako. Kila nakala inafungwa kwa nenosiri kabla ya kuondoka kwenye kifaa hiki.',
  },
  'Once a day while Tindo is open, a locked backup goes to the folder {folder} in your Google Drive. The last ten are kept.': {
    lg: 'Omulundi gumu buli lunaku nga Tindo eggule, kkopi esibiddwa egenda mu folda {folder} mu Google Drive yo. Kkumi ezisembayo ze zikuumibwa.',
    sw: 'Mara moja kwa siku Tindo ikiwa wazi, nakala iliyofungwa inaenda kwenye folda {folder} kwenye Google Drive yako. Kumi za mwisho zinahifadhiwa.',
  },
  'Connected. Choose a backup password to start.': {
    lg: 'Kiyungiddwa. Londa ekigambo ekyekusifu eky\'okkopi otandike.',
    sw: 'Imeunganishwa. Chagua nenosiri la nakala ili kuanza.',
  },
  'Last backup': { lg: 'Kkopi esembayo', sw: 'Nakala ya mwisho' },
  'Not yet': { lg: 'Tennaba', sw: 'Bado' },
  'The last backup did not work: {error}': { lg: 'Kkopi esembayo teyakola: {error}', sw: 'Nakala ya mwisho haikufanya kazi: {error}' },
  'Back up by itself every day': { lg: 'Kola kkopi yokka buli lunaku', sw: 'Hifadhi nakala yenyewe kila siku' },
  'Back up to Drive now': { lg: 'Kola kkopi ku Drive kati', sw: 'Hifadhi nakala kwenye Drive sasa' },
  'Restore from Drive\u2026': { lg: 'Zzaawo okuva ku Drive\u2026', sw: 'Rejesha kutoka Drive\u2026' },
  'Change backup password': { lg: 'Kyusa ekigambo ekyekusifu eky\'okkopi', sw: 'Badilisha nenosiri la nakala' },
  'Choose backup password': { lg: 'Londa ekigambo ekyekusifu eky\'okkopi', sw: 'Chagua nenosiri la nakala' },
  'Disconnect': { lg: 'Salako', sw: 'Tenganisha' },
  'Daily Drive backup on': { lg: 'Kkopi ya buli lunaku ku Drive ekoleddwa', sw: 'Nakala ya kila siku kwenye Drive imewashwa' },
  'Daily Drive backup off': { lg: 'Kkopi ya buli lunaku ku Drive evuddwako', sw: 'Nakala ya kila siku kwenye Drive imezimwa' },
  'Sending\u2026': { lg: 'Kiweerezebwa\u2026', sw: 'Inatuma\u2026' },
  'Backup is in your Google Drive': { lg: 'Kkopi eri mu Google Drive yo', sw: 'Nakala iko kwenye Google Drive yako' },
  'Stop backing up to Google Drive from this device? Backups already in your Drive stay there.': {
    lg: 'Olekere awo okukola kkopi ku Google Drive okuva ku kyuma kino? Kkopi eziri edda mu Drive yo zisigalayo.',
    sw: 'Uache kuhifadhi nakala kwenye Google Drive kutoka kifaa hiki? Nakala zilizo tayari kwenye Drive yako zinabaki humo.',
  },
  'Google Drive disconnected': { lg: 'Google Drive esaliddwako', sw: 'Google Drive imetenganishwa' },
  'Waiting for Google in your browser\u2026': { lg: 'Tulindirira Google mu browser yo\u2026', sw: 'Tunasubiri Google kwenye kivinjari chako\u2026' },
  'Google Drive is connected': { lg: 'Google Drive eyungiddwa', sw: 'Google Drive imeunganishwa' },
  'Backup password': { lg: 'Ekigambo ekyekusifu eky\'okkopi', sw: 'Nenosiri la nakala' },
  'Every backup is locked with this password before it goes to Google Drive. You need it to get your books back on a new device.': {
    lg: 'Buli kkopi esibibwa n\'ekigambo kino ekyekusifu nga tennagenda ku Google Drive. Okyetaaga okufuna ebitabo byo ku kyuma ekipya.',
    sw: 'Kila nakala inafungwa kwa nenosiri hili kabla ya kwenda Google Drive. Unalihitaji kupata daftari zako kwenye kifaa kipya.',
  },
  'Nobody, not even Velmora or Google, can open your backups without it.': {
    lg: 'Tewali, wadde Velmora oba Google, asobola kuggulawo kkopi zo awatali kyo.',
    sw: 'Hakuna, hata Velmora au Google, anayeweza kufungua nakala zako bila hilo.',
  },
  'Save password': { lg: 'Tereka ekigambo ekyekusifu', sw: 'Hifadhi nenosiri' },
  'Backup password saved': { lg: 'Ekigambo ekyekusifu eky\'okkopi kiterekeddwa', sw: 'Nenosiri la nakala limehifadhiwa' },
  'What do you want to do on this {device}?': { lg: 'Oyagala kukola ki ku {device}?', sw: 'Unataka kufanya nini kwenye {device}?' },
  'Start backing up these books': { lg: 'Tandika okukola kkopi y\'ebitabo bino', sw: 'Anza kuhifadhi nakala ya daftari hizi' },
  'Get my books back from Google Drive': { lg: 'Funa ebitabo byange okuva ku Google Drive', sw: 'Pata daftari zangu kutoka Google Drive' },
  'First backup is in your Google Drive': { lg: 'Kkopi esooka eri mu Google Drive yo', sw: 'Nakala ya kwanza iko kwenye Google Drive yako' },
  'Looking in your Google Drive\u2026': { lg: 'Tunoonya mu Google Drive yo\u2026', sw: 'Tunatafuta kwenye Google Drive yako\u2026' },
  'Restore from Google Drive': { lg: 'Zzaawo okuva ku Google Drive', sw: 'Rejesha kutoka Google Drive' },
  'Pick the backup to bring back. Newest first.': {
    lg: 'Londa kkopi gy\'oyagala okuzzaawo. Empya ze zisooka.',
    sw: 'Chagua nakala ya kurejesha. Mpya kwanza.',
  },
  'There are no Tindo backups in this Google Drive yet.': {
    lg: 'Tewannaba kubaawo kkopi za Tindo mu Google Drive eno.',
    sw: 'Bado hakuna nakala za Tindo kwenye Google Drive hii.',
  },
  'Password of your Drive backups': { lg: 'Ekigambo ekyekusifu eky\'okkopi zo eza Drive', sw: 'Nenosiri la nakala zako za Drive' },
  'Getting your books from Google Drive\u2026': { lg: 'Tufuna ebitabo byo okuva ku Google Drive\u2026', sw: 'Tunapata daftari zako kutoka Google Drive\u2026' },
  'Your books are back': { lg: 'Ebitabo byo bikomyewo', sw: 'Daftari zako zimerudi' },
  'Google sign-in was cancelled': { lg: 'Okuyingira mu Google kusaziddwamu', sw: 'Kuingia kwa Google kumeghairiwa' },
});
